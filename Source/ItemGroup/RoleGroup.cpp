/*
 * Runs the passes over the roles of a collection: resolving role holders after a load, dropping a
 * person from the roles, searching by role path or number of members, filling list and combo
 * boxes, and saving. The loops go by position and fetch each entry through roleAt, which gives
 * null for anything that is not a role; only the removal of a person works on a snapshot. The list
 * box fillers share fillListWidget and differ in the filter and the text they hand it. Long passes
 * report to a PassProgress.
 */
#include "ItemGroup/RoleGroup.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "Functions/Functions.h"
#include "ItemGroup/PassProgress.h"
#include "Items/Group/Role.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

#include <QBrush>
#include <QComboBox>
#include <QListWidget>

namespace
{
const QColor aRoleListAlternateColor(225, 225, 239);

// Turns an entry into a role, or into null if it is empty or of another type. Callers must test
// the result before using it.
Role* roleAt(const ItemGroup& rGroup, int iPosition)
{
    Item* pItem = rGroup.at(iPosition);
    return (pItem && pItem->getItemType() == ORGA_ITEM_ROLE) ? static_cast<Role*>(pItem) : nullptr;
}
} // namespace

RoleGroup::RoleGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB)
{
}

RoleGroup::~RoleGroup() = default;

// ---------------------------------------------------------------------------
// Loading and upkeep

bool RoleGroup::extractTempRoleHoldersOnStart(MissingObjectsOnStart* pMissingObjects, bool)
{
    QM_GUARD_BEGIN
    PassProgress aProgress(true, tr("Extracting role holders..."), count(), 0);
    // Becomes false as soon as one role fails, but the call stands before the &&, so the other
    // roles are still resolved.
    bool bResult = true;
    for (int i = 0; i < count(); ++i)
    {
        // Events are handled here, before the role is fetched, so no role pointer is held across
        // them. The loop also asks count() again at every turn instead of trusting a size taken at
        // the start.
        aProgress.nextAndBreathe();
        if (Role* pRole = roleAt(*this, i))
            bResult = pRole->extractTempMembersOnStart(pMissingObjects) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool RoleGroup::removePersonFromRoles(Person* pPerson, bool)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // A snapshot: a role may leave a membership list while it drops the person.
    for (Item* pItem : getMembersAsArray())
    {
        if (pItem && pItem->getItemType() == ORGA_ITEM_ROLE)
            bResult = static_cast<Role*>(pItem)->removeMember(pPerson, false) && bResult;
    }
    // False if any role reported a failure; the others have been asked to drop the person all the
    // same.
    return bResult;
    QM_GUARD_END(false)
}

bool RoleGroup::holdersChanged()
{
    QM_GUARD_BEGIN
    for (int i = 0; i < count(); ++i)
    {
        if (Role* pRole = roleAt(*this, i))
            pRole->membersChanged();
    }
    return true;
    QM_GUARD_END(false)
}

bool RoleGroup::selectAll(bool bSelect, bool)
{
    QM_GUARD_BEGIN
    for (int i = 0; i < count(); ++i)
    {
        if (Role* pRole = roleAt(*this, i))
            pRole->setSelected(bSelect, false, false);
    }
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Role paths

bool RoleGroup::isThereARoleCarryingThisRolePath(const QString& strRolePath) const
{
    QM_GUARD_BEGIN
    if (strRolePath.isEmpty())
    {
        QM_WARN_EMPTY(strRolePath);
        return false;
    }
    // Stops at the first match, so it is cheaper than countRolesCarryingThisRolePath when only yes
    // or no is needed.
    for (int i = 0; i < count(); ++i)
    {
        const Role* pRole = roleAt(*this, i);
        if (pRole && pRole->carriesThisRolePath(strRolePath))
            return true;
    }
    return false;
    QM_GUARD_END(false)
}

int RoleGroup::countRolesCarryingThisRolePath(const QString& strRolePath) const
{
    QM_GUARD_BEGIN
    if (strRolePath.isEmpty())
    {
        QM_WARN_EMPTY(strRolePath);
        return 0;
    }
    // Each role counts at most once. The role named exactly by the path is included if it carries
    // it; only the list version below can leave it out.
    int iCount = 0;
    for (int i = 0; i < count(); ++i)
    {
        const Role* pRole = roleAt(*this, i);
        if (pRole && pRole->carriesThisRolePath(strRolePath))
            ++iCount;
    }
    return iCount;
    QM_GUARD_END(0)
}

QList<Item*> RoleGroup::getRolesCarryingThisRolePathAsList(const QString& strRolePath, bool bLeaveOutExactRole,
                                                           bool) const
{
    // Declared ahead of the guard because QM_GUARD_END names it too.
    QList<Item*> aList;
    QM_GUARD_BEGIN
    if (strRolePath.isEmpty())
    {
        QM_WARN_EMPTY(strRolePath);
        return aList;
    }
    for (int i = 0; i < count(); ++i)
    {
        Role* pRole = roleAt(*this, i);
        if (!pRole || !pRole->carriesThisRolePath(strRolePath))
            continue;
        // The role whose name and parameter equal the path is dropped, ignoring case: for the path
        // "abc" a role "ABC" is left out too, while other roles that carry the path stay.
        if (bLeaveOutExactRole &&
            QString::compare(pRole->getNameAndParameter(), strRolePath, Qt::CaseInsensitive) == 0)
            continue;
        aList.append(pRole);
    }
    return aList;
    QM_GUARD_END(aList)
}

// ---------------------------------------------------------------------------
// Statistics and searches

int RoleGroup::getSizeOfBiggestRole(bool) const
{
    QM_GUARD_BEGIN
    PassProgress aProgress(true, tr("Searching most role references..."), count());
    // Starting from 0, a collection without roles gives 0; sizes of 2, 5 and 3 give 5.
    int iBiggest = 0;
    for (int i = 0; i < count(); ++i)
    {
        aProgress.next();
        if (const Role* pRole = roleAt(*this, i))
            iBiggest = qMax(iBiggest, pRole->getMembers().count());
    }
    return iBiggest;
    QM_GUARD_END(0)
}

QStringList RoleGroup::searchRolesWithXMembers(int iNumber, bool) const
{
    QStringList strList;
    QM_GUARD_BEGIN
    PassProgress aProgress(true, tr("Searching roles with %L1 member(s)...").arg(iNumber), count());
    for (int i = 0; i < count(); ++i)
    {
        aProgress.next();
        const Role* pRole = roleAt(*this, i);
        // The number must match exactly; 0 finds the roles that nobody holds.
        if (pRole && pRole->getMembers().count() == iNumber)
            strList.append(pRole->getNameAndParameter());
    }
    return strList;
    QM_GUARD_END(strList)
}

QStringList RoleGroup::searchIdenticalRoles(bool) const
{
    QStringList strList;
    QM_GUARD_BEGIN
    if (count() < 2)
        return strList;
    PassProgress aProgress(true, tr("Searching identical roles..."), count());
    // Only neighbours are compared, beginning with positions 0 and 1, so equal roles must stand
    // side by side to be found. The progress counter starts at 1 as well and keeps step with i.
    for (int i = 1; i < count(); ++i)
    {
        aProgress.next();
        const Role* pPrevious = roleAt(*this, i - 1);
        const Role* pRole = roleAt(*this, i);
        if (!pPrevious || !pRole)
            break;
        // The same role object listed twice in a row is not a double of itself.
        if (pRole != pPrevious &&
            QString::compare(pRole->getNameAndParameter(), pPrevious->getNameAndParameter(), Qt::CaseInsensitive) ==
                0)
            strList.append(pRole->getNameAndParameter());
    }
    // Three equal neighbours are noted twice and reported once. Spellings that differ in case stay
    // separate entries.
    strList.removeDuplicates();
    return strList;
    QM_GUARD_END(strList)
}

// ---------------------------------------------------------------------------
// List fillers

template <typename Filter, typename Text>
bool RoleGroup::fillListWidget(QListWidget* pBox, Filter&& rFilter, Text&& rTextOf) const
{
    // The common body of the list box fillers. rFilter and rTextOf are only called with a role
    // that is not null, and the text is made only for roles that passed the filter. The result is
    // false without a box and true otherwise, also when nothing matched.
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return false;
    }
    // Keeps the box silent while it is filled and restores its former signal state when the
    // function is left, by whatever way.
    const QSignalBlocker aBlocker(pBox);
    Functions::setAlternateBkdBrush(pBox, QBrush(aRoleListAlternateColor));
    for (int i = 0; i < count(); ++i)
    {
        Role* pRole = roleAt(*this, i);
        if (pRole && rFilter(pRole))
            appendListEntry(pBox, pRole, rTextOf(pRole));
    }
    return true;
}

namespace
{
// A named function instead of a lambda, since several of the fillers below want the same text.
QString nameAndParameterOf(const Role* pRole)
{
    return pRole->getNameAndParameter();
}
} // namespace

void RoleGroup::addRoles(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    fillListWidget(
        pBox, [](const Role*) { return true; }, nameAndParameterOf);
    QM_GUARD_END_VOID
}

void RoleGroup::addRoles(QComboBox* pBox) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return;
    }
    // The first entry added to an empty combo box becomes the current one; the blocker keeps that
    // from reaching any slot.
    const QSignalBlocker aBlocker(pBox);
    Functions::setAlternateBkdBrush(pBox, QBrush(aRoleListAlternateColor));
    for (int i = 0; i < count(); ++i)
    {
        // The entry's data is an Item* stored as void*, so it has to be read back as Item* before
        // it is cast to Role*.
        if (Role* pRole = roleAt(*this, i))
            pBox->addItem(QIcon(pRole->getPhoto(true, false, false)), pRole->getNameAndParameter(),
                          QVariant::fromValue(static_cast<void*>(static_cast<Item*>(pRole))));
    }
    QM_GUARD_END_VOID
}

void RoleGroup::addRolesWithXMembers(QListWidget* pBox, int iNumber) const
{
    QM_GUARD_BEGIN
    fillListWidget(
        pBox, [iNumber](const Role* pRole) { return pRole->getMembers().count() == iNumber; }, nameAndParameterOf);
    QM_GUARD_END_VOID
}

// With 0 or less every role is listed, because no member count is below that.
void RoleGroup::addRolesWithAtLeastXMembers(QListWidget* pBox, int iNumber) const
{
    QM_GUARD_BEGIN
    fillListWidget(
        pBox, [iNumber](const Role* pRole) { return pRole->getMembers().count() >= iNumber; }, nameAndParameterOf);
    QM_GUARD_END_VOID
}

bool RoleGroup::addRolesThisPersonDoesNotHold(QListWidget* pBox, Person* pPerson) const
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_LOG_NULL(pPerson);
        return false;
    }
    // Asks each role for the person, so the answer depends on the roles' member lists and not on
    // the person's own list of roles.
    return fillListWidget(
        pBox, [pPerson](const Role* pRole) { return !pRole->hasThisMember(pPerson); }, nameAndParameterOf);
    QM_GUARD_END(false)
}

void RoleGroup::addSimilarRoles(QListWidget* pBox, Role* pThisRole) const
{
    QM_GUARD_BEGIN
    if (!pThisRole)
    {
        QM_WARN_NULL(pThisRole);
        AppWin::endWait();
        return;
    }
    // Taken once before the walk. The filter holds it by reference, which works because
    // fillListWidget has finished with the filter before strName goes out of scope.
    const QString strName = pThisRole->getName(false, false, false);
    fillListWidget(
        pBox,
        [pThisRole, &strName](const Role* pRole) {
            // Similar means the same name with a possibly different parameter. The comparison
            // respects case, unlike the search for identical roles, and the role itself is left
            // out.
            return pRole != pThisRole && pRole->getName(false, false, false) == strName;
        },
        nameAndParameterOf);
    QM_GUARD_END_VOID
}

void RoleGroup::addDirtyRoles(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    fillListWidget(
        pBox, [](const Role* pRole) { return pRole->isNew() || pRole->isDirty() || pRole->isDeleted(); },
        // A QString result: the builder of a '+' would outlive its parts.
        [](const Role* pRole) -> QString {
            // New is tested first, so a role both new and deleted shows " (new)"; for persons,
            // addDirtyPersons puts deleted first.
            if (pRole->isNew())
                return pRole->getNameAndParameter() + QStringLiteral(" (new)");
            if (pRole->isDeleted())
                return pRole->getNameAndParameter() + QStringLiteral(" (deleted)");
            return pRole->getNameAndParameter() + QStringLiteral(" (changed)");
        });
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Saving

bool RoleGroup::saveDirtyMembers(DBDatabase* pDBDatabase, const QString& strAuthor, const QString& strSourceDB,
                                 bool bAll, bool bNewRecord, bool bShowProgress)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    const QString strText = tr("Saving roles... ");
    if (pAppWin)
        pAppWin->myWait(true, strText);
    // Without the table the function ends before a bar is shown or a role touched.
    DBTable* pTable = pDBDatabase->loadRolesTable(true);
    if (!pTable)
        return false;
    PassProgress aProgress(bShowProgress, strText, count());
    bool bResult = true;
    for (int i = 0; i < count(); ++i)
    {
        Role* pRole = roleAt(*this, i);
        if (!pRole)
            continue;
        // bAll also writes unchanged roles. Otherwise a role has to be dirty or new; being deleted
        // alone does not bring it here.
        if (!bAll && !pRole->isDirty() && !pRole->isNew())
            continue;
        // Roles without a name are not written, not even with bAll, and do not make the result
        // false.
        if (pRole->getName(false, false, false).isEmpty())
            continue;
        aProgress.nextAndBreatheWhenDue();
        // save() stands before the && so that one failure does not keep the remaining roles from
        // being saved.
        bResult = pRole->save(pDBDatabase, pTable, strAuthor, strSourceDB, bNewRecord) && bResult;
    }
    // The loop has no return, so the table is closed after failed saves too; keep it that way when
    // adding an exit.
    pDBDatabase->closeTable(pTable);
    return bResult;
    QM_GUARD_END(false)
}
