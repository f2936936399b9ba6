// What the user drops on an item's node in the navigator: items of another
// kind (which become members, holders, parents or sub-groups, depending on
// both kinds and on copy or move), keywords, categories, a country,
// languages, a colour, and address-book entries. Also the label of an item
// in popup menus and the base save that hands the item to its kind's saver.
//
// Refused drops only log a warning and answer false: the user gets no box.
// Dropped items always end up as items of this item's database: items that
// the pool carries from another database are looked up here by name, so
// that no relation points into a database that may close before this one.

#include "Items/Item.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The kind is logged as its enum number. The drop methods name the other kinds in their switches,
// so what arrives here is in practice ORGA_ITEM_UNKNOWN, logged as 0.
void logUnhandledTarget(ORGA_ITEM_TYPE eType)
{
    QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(eType)));
}

// Callers reach this with an action that is neither copy nor move, before they have changed
// anything. Qt's link action, for example, is logged as 4.
void logUnsupportedAction(Qt::DropAction eAction)
{
    QM_LOG_WARN(QStringLiteral("Unsupported eAction: ") + QString::number(int(eAction)));
}

// Answers false itself, so that a case can log its refusal and leave in one return statement. The
// text is read as Latin-1, so keep other characters out of it.
bool refuse(const char* szText)
{
    QM_LOG_WARN(QString::fromLatin1(szText));
    return false;
}

} // namespace

// Entry for a drop in the running application: fetches the main window's pool and passes it to the
// overload below. Without a main window there is no pool, and the drop fails with a log entry.
bool Item::dropDragPoolContent(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = pAppWin ? pAppWin->getDragPool() : nullptr;
    if (!pDragPool)
    {
        QM_LOG_NULL(pDragPool);
        return false;
    }
    return dropDragPoolContent(pDragPool, eAction);
    QM_GUARD_END(false)
}

// Chooses the handler by what the pool holds; the handler then chooses by this item's kind and
// mostly by the action. The result is the handler's own, so false can mean refused, failed or
// nothing to drop.
bool Item::dropDragPoolContent(DragPool* pDragPool, Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    if (!pDragPool)
    {
        QM_LOG_NULL(pDragPool);
        return false;
    }
    const int iMode = pDragPool->whatIsIn();
    // A manager drag onto the group it is meant for makes the first person
    // the manager there, not one more member: the group's own drop does it.
    if (iMode == DP_UNUSED_4 && eItemType == ORGA_ITEM_DEPARTMENT)
        return static_cast<Department*>(this)->dropManager(pDragPool);
    // Both manager checks must stay ahead of the switch, which treats the same two modes as
    // ordinary persons.
    if (iMode == DP_UNUSED_6 && eItemType == ORGA_ITEM_WORKGROUP)
        return static_cast<Workgroup*>(this)->dropManager(pDragPool);
    switch (iMode)
    {
    // The pool is asked for items of one kind together with this item's database, which is how the
    // handlers below get items they may link to this one.
    case DP_DEPARTMENTS:
        return dropDepartments(pDragPool->getItemsOf(pOrgaDB, ORGA_ITEM_DEPARTMENT), eAction);
    case DP_WORKGROUPS:
        return dropWorkgroups(pDragPool->getItemsOf(pOrgaDB, ORGA_ITEM_WORKGROUP), eAction);
    case DP_PERSONS:
    case DP_CARD_PERSON:
    // A manager drag gets here only when the target is not its matching group. DP_UNUSED_4 on a
    // workgroup, for example, goes on to dropPersons and is handled like any other person drag.
    case DP_UNUSED_4:
    case DP_UNUSED_5:
    case DP_UNUSED_6:
    case DP_TILE_PERSON:
        return dropPersons(pDragPool->getItemsOf(pOrgaDB, ORGA_ITEM_PERSON), eAction);
    case DP_ROLES:
        return dropRoles(pDragPool->getItemsOf(pOrgaDB, ORGA_ITEM_ROLE), eAction);
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
    case DP_UNUSED_17:
    case DP_CARD_MATERIAL:
        return dropMaterials(pDragPool->getItemsOf(pOrgaDB, ORGA_ITEM_MATERIAL), eAction);
    // These modes are expected and carry nothing that an existing item could take, so they fail
    // without a log entry, unlike an unknown mode in the default branch.
    case DP_NEW_DEPARTMENT:
    case DP_NEW_WORKGROUP:
    case DP_EMPTY:
        return false;
    case DP_ADDRESS_BOOK_PERSONS:
        if (!pOrgaDB)
        {
            QM_LOG_NULL(pOrgaDB);
            return false;
        }
        // The item passes itself along as the target of the new persons. The workgroup case below
        // hands over only the action, so there the database does not learn which item was dropped
        // on.
        return pOrgaDB->dropAddressbookPersonsFromDragPool(eAction, this);
    case DP_ADDRESS_BOOK_WORKGROUPS:
        if (!pOrgaDB)
        {
            QM_LOG_NULL(pOrgaDB);
            return false;
        }
        return pOrgaDB->dropAddressbookWorkgroupsFromDragPool(eAction);
    case DP_COLOR:
    {
        // The action plays no part for a colour. An invalid colour changes nothing and still
        // counts as a handled drop, with true as the answer.
        const QColor aColor = pDragPool->getColor();
        if (!aColor.isValid())
            return true;
        // The group kinds keep their graph boxes in step with the colour.
        if (Workgroup* pWorkgroup = qobject_cast<Workgroup*>(this))
            return pWorkgroup->setBkdColor(aColor);
        if (Department* pDepartment = qobject_cast<Department*>(this))
            return pDepartment->setBkdColor(aColor);
        return setBkdColor(aColor);
    }
    case DP_KEYWORDS:
    case DP_CATEGORIES:
    {
        // Both tag kinds share one path: copy adds the dropped tags to those the item has, move
        // sets them as the new list. The tags travel as path strings, so no Tag pointer of another
        // database is passed on.
        const bool bKeywords = iMode == DP_KEYWORDS;
        const QStringList strListPaths = bKeywords ? pDragPool->getKeywords() : pDragPool->getCategories();
        if (eAction == Qt::CopyAction)
            return bKeywords ? addKeywords(strListPaths, true) : addCategories(strListPaths, true);
        if (eAction == Qt::MoveAction)
            return bKeywords ? setKeywords(strListPaths, true) : setCategories(strListPaths, true);
        QM_LOG_WARN(QStringLiteral("Unhandled Qt::DragAction: ") + QString::number(int(eAction)));
        return false;
    }
    case DP_COUNTRY:
        // No country must not take the item's own away.
        if (!pDragPool->getCountry())
        {
            QM_WARN_NULL(pCountry);
            return false;
        }
        return setCountry(pDragPool->getCountry());
    case DP_LANGUAGES:
        // The action is not looked at here either: a copy sets the list just as a move does,
        // instead of adding to it.
        return setLanguages(pDragPool->getLanguages());
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled pDragPool->whatIsIn(): ") + QString::number(iMode));
        return false;
    }
    QM_GUARD_END(false)
}

// Copy hands the whole list to the group in one call, while move goes through the persons one by
// one, because there each person changes its own memberships. Persons and materials refuse
// whatever the action is.
bool Item::dropPersons(const QList<Item*>& aListPersons, Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    switch (getItemType())
    {
    case ORGA_ITEM_PERSON:
        return refuse("Dropping persons on a person is not supported.");
    case ORGA_ITEM_MATERIAL:
        return refuse("Dropping persons on a material resource is not supported.");
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    {
        Group* pGroup = qobject_cast<Group*>(this);
        if (eAction == Qt::CopyAction)
            return pGroup && pGroup->addMembers(aListPersons, true);
        // Tested before the loop, so that an unsupported action leaves every person as it was.
        if (eAction != Qt::MoveAction)
        {
            logUnsupportedAction(eAction);
            return false;
        }
        bool bResult = true;
        // The move stands left of && on purpose: it runs even when an earlier one failed. With
        // three persons of whom the second fails, bResult goes true, false, false, yet the third
        // is still moved. An empty list answers true.
        for (Item* pItem : aListPersons)
        {
            // qobject_cast gives null for a null pointer and for an item of another class; such
            // entries are skipped and do not spoil the result.
            Person* pPerson = qobject_cast<Person*>(pItem);
            if (!pPerson)
                continue;
            if (getItemType() == ORGA_ITEM_WORKGROUP)
                bResult = pPerson->moveToWorkgroup(static_cast<Workgroup*>(this), false) && bResult;
            else
                bResult = pPerson->moveToDepartment(static_cast<Department*>(this), false) && bResult;
        }
        return bResult;
    }
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
    {
        Group* pGroup = qobject_cast<Group*>(this);
        // Move means that the dropped role replaces the roles a person had; copy adds it to them.
        if (eAction == Qt::MoveAction)
        {
            bool bResult = true;
            // The old roles must go before addMembers runs; in the opposite order the role just
            // given would be removed again.
            for (Item* pItem : aListPersons)
            {
                if (Person* pPerson = qobject_cast<Person*>(pItem))
                    bResult = pPerson->removeAllRoles(true) && bResult;
            }
            // bResult comes last in the chain, so a failed removal does not keep the persons from
            // being added; it only turns the answer to false.
            return pGroup && pGroup->addMembers(aListPersons, true) && bResult;
        }
        if (eAction == Qt::CopyAction)
            return pGroup && pGroup->addMembers(aListPersons, true);
        logUnsupportedAction(eAction);
        return false;
    }
    default:
        logUnhandledTarget(getItemType());
        return false;
    }
    QM_GUARD_END(false)
}

// Follows the same pattern as dropPersons for the two group kinds, but roles take no materials, so
// a drop on a role is refused before the action matters.
bool Item::dropMaterials(const QList<Item*>& aListMaterials, Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    switch (getItemType())
    {
    case ORGA_ITEM_PERSON:
        return refuse("Dropping materials on a person is not supported.");
    case ORGA_ITEM_MATERIAL:
        return refuse("Dropping materials on a material is not supported.");
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    {
        if (eAction == Qt::CopyAction)
        {
            Group* pGroup = qobject_cast<Group*>(this);
            return pGroup && pGroup->addMembers(aListMaterials, true);
        }
        if (eAction != Qt::MoveAction)
        {
            logUnsupportedAction(eAction);
            return false;
        }
        bool bResult = true;
        // As with persons, a failed move does not stop the later ones, and entries that are no
        // Material are passed over.
        for (Item* pItem : aListMaterials)
        {
            Material* pMaterial = qobject_cast<Material*>(pItem);
            if (!pMaterial)
                continue;
            if (getItemType() == ORGA_ITEM_WORKGROUP)
                bResult = pMaterial->moveToWorkgroup(static_cast<Workgroup*>(this), false) && bResult;
            else
                bResult = pMaterial->moveToDepartment(static_cast<Department*>(this), false) && bResult;
        }
        return bResult;
    }
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return refuse("Dropping materials on a role is not supported.");
    default:
        logUnhandledTarget(getItemType());
        return false;
    }
    QM_GUARD_END(false)
}

// Here the direction depends on the target: a person or material joins the dropped workgroups,
// whereas a workgroup takes them in below itself.
bool Item::dropWorkgroups(const QList<Item*>& aListWorkgroups, Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    if (eAction != Qt::CopyAction && eAction != Qt::MoveAction)
    {
        // Only the three kinds that act on the action are stopped here. Departments and roles go
        // on to the switch, so that the log says the combination is unsupported rather than
        // blaming the action.
        const ORGA_ITEM_TYPE eType = getItemType();
        if (eType == ORGA_ITEM_PERSON || eType == ORGA_ITEM_MATERIAL || eType == ORGA_ITEM_WORKGROUP)
        {
            logUnsupportedAction(eAction);
            return false;
        }
    }
    // For the kinds that use it, false now surely means move, since other actions have been turned
    // away above.
    const bool bCopy = eAction == Qt::CopyAction;
    switch (getItemType())
    {
    case ORGA_ITEM_PERSON:
    {
        // The static casts in this file rest on eItemType matching the real class; an item built
        // with the wrong kind would make them undefined behaviour.
        Person* pPerson = static_cast<Person*>(this);
        return bCopy ? pPerson->addToWorkgroups(aListWorkgroups, true)
                     : pPerson->moveToWorkgroups(aListWorkgroups, true);
    }
    case ORGA_ITEM_MATERIAL:
    {
        Material* pMaterial = static_cast<Material*>(this);
        return bCopy ? pMaterial->addToWorkgroups(aListWorkgroups, true)
                     : pMaterial->moveToWorkgroups(aListWorkgroups, true);
    }
    case ORGA_ITEM_WORKGROUP:
    {
        Workgroup* pWorkgroup = static_cast<Workgroup*>(this);
        // Copy is one call on the target with the whole list. Move works from the other side: each
        // dropped workgroup is told to take this one as its parent.
        if (bCopy)
            return pWorkgroup->addNewSubWorkgroups(aListWorkgroups, false);
        bool bResult = true;
        for (Item* pItem : aListWorkgroups)
        {
            if (Workgroup* pDropped = qobject_cast<Workgroup*>(pItem))
                bResult = pDropped->insertParentWorkgroup(pWorkgroup, true) && bResult;
        }
        return bResult;
    }
    case ORGA_ITEM_DEPARTMENT:
        return refuse("Dropping workgroups on a department is not supported.");
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return refuse("Dropping workgroups on a role is not supported.");
    default:
        logUnhandledTarget(getItemType());
        return false;
    }
    QM_GUARD_END(false)
}

bool Item::dropDepartments(const QList<Item*>& aListDepartments, Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    const ORGA_ITEM_TYPE eType = getItemType();
    // Departments are left out of this test because they accept any action, and the remaining
    // kinds because they refuse any.
    if ((eType == ORGA_ITEM_PERSON || eType == ORGA_ITEM_MATERIAL) && eAction != Qt::CopyAction &&
        eAction != Qt::MoveAction)
    {
        logUnsupportedAction(eAction);
        return false;
    }
    const bool bCopy = eAction == Qt::CopyAction;
    switch (eType)
    {
    case ORGA_ITEM_PERSON:
    {
        Person* pPerson = static_cast<Person*>(this);
        return bCopy ? pPerson->addToDepartments(aListDepartments, true)
                     : pPerson->moveToDepartments(aListDepartments, true);
    }
    case ORGA_ITEM_MATERIAL:
    {
        Material* pMaterial = static_cast<Material*>(this);
        return bCopy ? pMaterial->addToDepartments(aListDepartments, true)
                     : pMaterial->moveToDepartments(aListDepartments, true);
    }
    case ORGA_ITEM_WORKGROUP:
        return refuse("Dropping departments on a workgroup is not supported.");
    case ORGA_ITEM_DEPARTMENT:
        // Whatever the action: the dropped departments become sub-departments.
        return static_cast<Department*>(this)->addSubDepartments(aListDepartments, true);
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return refuse("Dropping departments on a role is not supported.");
    default:
        logUnhandledTarget(eType);
        return false;
    }
    QM_GUARD_END(false)
}

// Roles can be dropped on a person or on the role tree. For a person, copy adds to the roles held
// and move sets the dropped list in their place; on the role tree the database interprets the
// action.
bool Item::dropRoles(const QList<Item*>& aListRoles, Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    switch (getItemType())
    {
    case ORGA_ITEM_PERSON:
    {
        Person* pPerson = static_cast<Person*>(this);
        if (eAction == Qt::CopyAction)
            return pPerson->addToRoles(aListRoles, true);
        if (eAction == Qt::MoveAction)
            return pPerson->setRoles(aListRoles, true);
        logUnsupportedAction(eAction);
        return false;
    }
    case ORGA_ITEM_MATERIAL:
        return refuse("Dropping roles on a material is not supported.");
    case ORGA_ITEM_WORKGROUP:
        return refuse("Dropping roles on a workgroup is not supported.");
    case ORGA_ITEM_DEPARTMENT:
        return refuse("Dropping roles on a department is not supported.");
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        if (!pOrgaDB)
        {
            QM_LOG_NULL(pOrgaDB);
            return false;
        }
        // A dummy role is no Role object: the database gets no target then.
        return pOrgaDB->dropRolesOnRole(aListRoles, qobject_cast<Role*>(this), eAction);
    default:
        logUnhandledTarget(getItemType());
        return false;
    }
    QM_GUARD_END(false)
}

// Builds a translated kind word, a colon and the quoted name; a workgroup named Sales gives "Wg:
// 'Sales'" in short form and "Workgroup: 'Sales'" in long form, before translation.
QString Item::getPopupLabel(bool bShort) const
{
    QM_GUARD_BEGIN
    QString strWord;
    switch (getItemType())
    {
    case ORGA_ITEM_PERSON:
        strWord = bShort ? tr("Pers.") : tr("Person");
        break;
    case ORGA_ITEM_MATERIAL:
        strWord = bShort ? tr("Mat.") : tr("Material resource");
        break;
    case ORGA_ITEM_WORKGROUP:
        strWord = bShort ? tr("Wg") : tr("Workgroup");
        break;
    case ORGA_ITEM_DEPARTMENT:
        strWord = bShort ? tr("Dept.") : tr("Department");
        break;
    // The word is short enough to serve both forms, so bShort makes no difference here.
    case ORGA_ITEM_ROLE:
        strWord = tr("Role");
        break;
    // Dummy roles and unknown items end up here. The empty word makes the return below leave out
    // the colon too, so the label is just the quoted name.
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled item type: %1").arg(int(getItemType())));
        break;
    }
    // getName is virtual, so a kind that overrides it supplies its own form of the name.
    const QString strQuotedName = QLatin1Char('\'') + getName(false, false, false) + QLatin1Char('\'');
    return strWord.isEmpty() ? strQuotedName : strWord + QStringLiteral(": ") + strQuotedName;
    QM_GUARD_END(QStringLiteral("Error"))
}

// The savers take different argument lists, so the kind is chosen by a switch and a cast instead
// of one common virtual call. The result is that of the kind's saver.
bool Item::save(DBDatabase* pDBDatabase, DBTable* /*pDBTable*/)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    // Every saver is called without a table: each opens its own.
    switch (getItemType())
    {
    // An item of unknown kind has no saver; it counts as saved although nothing is written.
    case ORGA_ITEM_UNKNOWN:
        return true;
    case ORGA_ITEM_PERSON:
        // Persons are the only kind whose saver also gets the database's mapper; an item without a
        // database passes null for it.
        return static_cast<Person*>(this)->save(pDBDatabase, nullptr, true, pOrgaDB ? pOrgaDB->getDBMapper() : nullptr,
                                                QString(), QString(), false);
    case ORGA_ITEM_MATERIAL:
        return static_cast<Material*>(this)->save(pDBDatabase, nullptr, QString(), QString(), false);
    case ORGA_ITEM_WORKGROUP:
        // This saver takes a flag ahead of the database, so its arguments cannot be copied from
        // the neighbouring calls.
        return static_cast<Workgroup*>(this)->save(true, pDBDatabase, nullptr, true, QString(), QString(), false);
    case ORGA_ITEM_DEPARTMENT:
        return static_cast<Department*>(this)->save(pDBDatabase, nullptr, QString(), QString(), false);
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
    {
        // A dummy role is a bare item: there is no role record to write.
        Role* pRole = qobject_cast<Role*>(this);
        if (!pRole)
            return true;
        return pRole->save(pDBDatabase, nullptr, QString(), QString(), false);
    }
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(int(getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}
