// Person colleague lists and related persons: derived from the person's
// memberships, nothing of it is stored; and the refresh of the graph boxes
// that show the person.

#include "Items/Person.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "Functions/Functions.h"
#include "ItemGroup/PersonGroup.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QSet>

#include <algorithm>
#include <functional>

namespace
{
// Blocks a widget's signals while a filler runs.
class SignalBlock
{
public:
    // blockSignals() returns the former state, and the destructor puts that back instead of plain
    // false. A widget whose signals the caller had already blocked thus stays blocked after the
    // filler.
    explicit SignalBlock(QListWidget* pWidget) : pListWidget(pWidget), bOld(pWidget->blockSignals(true)) {}
    ~SignalBlock() { pListWidget->blockSignals(bOld); }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    QListWidget* pListWidget;
    bool bOld;
};

// Expands a first level of groups level by level: the groups of the next
// level are those fnNext gives for the groups of this one. A group already
// reached is not expanded again, so cycles end.
QList<Item*> expandLevels(const QList<Item*>& aListFirstLevel, const std::function<QList<Item*>(Item*)>& fnNext)
{
    // Works breadth first. If A leads to B and C, and both lead to D, the levels are A, then B and
    // C, then D twice; the second D is skipped and the result is A, B, C, D. addBossesWorkgroups()
    // relies on this order, nearest level first.
    QList<Item*> aListResult;
    QSet<Item*> aSetSeen;
    QList<Item*> aListLevel = aListFirstLevel;
    while (!aListLevel.isEmpty())
    {
        QList<Item*> aListNext;
        for (Item* pGroup : aListLevel)
        {
            // The seen set is checked when a group is taken up, not when it is queued, so a group
            // may be queued twice but is listed and expanded once. Null entries are dropped here,
            // which lets fnNext do without a null check.
            if (!pGroup || aSetSeen.contains(pGroup))
                continue;
            aSetSeen.insert(pGroup);
            aListResult.append(pGroup);
            aListNext.append(fnNext(pGroup));
        }
        aListLevel = aListNext;
    }
    return aListResult;
}

// Over the sub-groups (workgroups and departments).
QList<Item*> expandOverSubGroups(const QList<Item*>& aListFirstLevel)
{
    return expandLevels(aListFirstLevel, [](Item* pGroup) {
        if (pGroup->getItemType() == ORGA_ITEM_WORKGROUP || pGroup->getItemType() == ORGA_ITEM_DEPARTMENT)
            return static_cast<GroupWithSubGroups*>(pGroup)->getSubGroupsAsList(false);
        return QList<Item*>();
    });
}

// Over the parents of workgroups, up to the top.
QList<Item*> expandOverParentWorkgroups(const QList<Item*>& aListFirstLevel)
{
    return expandLevels(aListFirstLevel, [](Item* pGroup) {
        if (pGroup->getItemType() == ORGA_ITEM_WORKGROUP)
            return static_cast<Workgroup*>(pGroup)->getParentWorkgroups();
        return QList<Item*>();
    });
}

// Departments are shown with their path, so equal names at different places can be told apart;
// other groups go by name alone.
QString groupName(Item* pGroup)
{
    if (pGroup->getItemType() == ORGA_ITEM_DEPARTMENT)
        return static_cast<Department*>(pGroup)->getNameAndPath();
    return pGroup->getName(false, false, false);
}

QList<Person*> personMembers(Item* pGroup)
{
    QList<Person*> aList;
    // The type filter is what makes the cast to Person* below valid.
    for (Item* pItem : static_cast<Group*>(pGroup)->getMembers().getMembersAsList(ORGA_ITEM_PERSON, true))
        aList.append(static_cast<Person*>(pItem));
    return aList;
}
} // namespace

// Skips this person and anyone already in the list. A person thus gets one entry, and the text of
// the first call stays, so the order in which a filler visits groups and managers decides what the
// user reads.
void Person::addPersonEntry(QListWidget* pListWidget, Person* pPerson, const QString& strText, bool bStandard,
                            bool bManager, bool bNoPlainWorkgroupPicture) const
{
    if (!pPerson || pPerson == this || Functions::isItemInListWidget(pListWidget, pPerson))
        return;
    // Passing the list as parent both appends the entry and makes the list its owner, so it is not
    // deleted here.
    auto* pEntry = new QListWidgetItem(QIcon(pPerson->getPhoto(bStandard, bManager, bNoPlainWorkgroupPicture)),
                                       strText, pListWidget);
    // A void* must be cast back to the type it came from. The pointer is turned into Item* first,
    // so readers have to take it back as Item* and not as Person*.
    pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(static_cast<Item*>(pPerson))));
}

void Person::addBossesWorkgroups(QListWidget* pListWidget, bool bInclude)
{
    QM_GUARD_BEGIN
    if (!pListWidget || !getOrgaDB())
        return;
    SignalBlock aBlock(pListWidget);
    // With the associated teams the managers of the parent workgroups come
    // too, the topmost level first.
    QList<Item*> aListGroups = aWorkgroups.getMembersAsList(false);
    if (bInclude)
    {
        // For one chain the expansion gives own group, parent, top; reversed it is top, parent,
        // own group. Somebody who manages both the top and the own group is therefore listed under
        // the top one.
        aListGroups = expandOverParentWorkgroups(aListGroups);
        std::reverse(aListGroups.begin(), aListGroups.end());
    }
    for (Item* pGroup : aListGroups)
    {
        Person* pManager = static_cast<GroupWithManagers*>(pGroup)->getManager();
        if (!pManager)
            continue;
        const QString strName =
            bInclude ? static_cast<GroupWithManagers*>(pGroup)->getManagerName() : pManager->getFirstFullName();
        addPersonEntry(pListWidget, pManager, strName + QStringLiteral(" (") + groupName(pGroup) + QLatin1Char(')'),
                       true, true, false);
    }
    QM_GUARD_END_VOID
}

void Person::addBossesDepartments(QListWidget* pListWidget, bool bInclude)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pListWidget || !pOrgaDB)
        return;
    SignalBlock aBlock(pListWidget);
    for (Item* pItem : aDepartments.getMembersAsList(false))
    {
        Department* pDepartment = static_cast<Department*>(pItem);
        if (!bInclude)
        {
            if (Person* pManager = pDepartment->getManager())
                addPersonEntry(pListWidget, pManager,
                               pManager->getFirstFullName() + QStringLiteral(" (") +
                                   pDepartment->getDepartmentPath(false) + QLatin1Char(')'),
                               true, true, false);
            continue;
        }
        // With the associated teams: the managers of the department and of
        // every department above it, up to the top.
        for (Item* pLevel : Department::getDepartmentsOfPath(pOrgaDB, pDepartment->getNameAndPath()))
        {
            Department* pUpper = static_cast<Department*>(pLevel);
            if (Person* pManager = pUpper->getManager())
                addPersonEntry(pListWidget, pManager,
                               pUpper->getManagerName() + QStringLiteral(" (") + pUpper->getNameAndPath() +
                                   QLatin1Char(')'),
                               true, true, false);
        }
    }
    QM_GUARD_END_VOID
}

// Shared by the workgroup and department fillers. With bInclude it also walks the sub-groups and
// lists the managers; without it, just the members of the given groups. The groups must be ones
// with managers, as they are cast unchecked, and the caller has to block the list's signals, since
// this does not.
void Person::addSubWorkersOf(QListWidget* pListWidget, const QList<Item*>& aListGroups, bool bInclude,
                             bool bDepartments)
{
    for (Item* pGroup : bInclude ? expandOverSubGroups(aListGroups) : aListGroups)
    {
        Person* pManager = static_cast<GroupWithManagers*>(pGroup)->getManager();
        // The manager goes in before the members, so that the entry carries the manager text even
        // when the manager is a member too.
        if (bInclude && pManager)
            addPersonEntry(pListWidget, pManager,
                           QLatin1Char(' ') + pManager->getFirstFullName() +
                               tr(" (manager of %1)").arg(groupName(pGroup)),
                           true, true, false);
        for (Person* pMember : personMembers(pGroup))
        {
            if (bInclude && pMember == pManager)
                continue;
            QString strText = pMember->getFirstFullName();
            // Direct members of a managed department get the bare name; in the other three
            // combinations the group follows in brackets, for instance "Ann Smith (Sales)" for a
            // workgroup.
            if (bInclude || !bDepartments)
                strText += QStringLiteral(" (") + groupName(pGroup) + QLatin1Char(')');
            addPersonEntry(pListWidget, pMember, strText, true, !bInclude && !bDepartments, false);
        }
    }
}

void Person::addSubWorkersWorkgroups(QListWidget* pListWidget, bool bInclude)
{
    QM_GUARD_BEGIN
    if (!pListWidget)
        return;
    SignalBlock aBlock(pListWidget);
    addSubWorkersOf(pListWidget, aManagedWorkgroups.getMembersAsList(true), bInclude, false);
    QM_GUARD_END_VOID
}

void Person::addSubWorkersDepartments(QListWidget* pListWidget, bool bInclude)
{
    QM_GUARD_BEGIN
    if (!pListWidget || aManagedDepartments.isEmpty())
        return;
    SignalBlock aBlock(pListWidget);
    addSubWorkersOf(pListWidget, aManagedDepartments.getMembersAsList(true), bInclude, true);
    QM_GUARD_END_VOID
}

void Person::addCoWorkersWorkgroups(QListWidget* pListWidget, bool bInclude)
{
    QM_GUARD_BEGIN
    if (!pListWidget)
        return;
    SignalBlock aBlock(pListWidget);
    if (bInclude)
    {
        // With the associated teams the co-workers are found like sub-workers, but starting from
        // the workgroups the person belongs to instead of the managed ones. Managers are then
        // listed as well.
        addSubWorkersOf(pListWidget, aWorkgroups.getMembersAsList(true), true, false);
        return;
    }
    QStringList strListOwn = aWorkgroups.getMembersAsStringList(true, false, false);
    for (Item* pGroup : aWorkgroups.getMembersAsList(false))
    {
        for (Person* pMember : personMembers(pGroup))
        {
            // addPersonEntry() would refuse these too; testing here spares building and comparing
            // the name lists for them.
            if (pMember == this || Functions::isItemInListWidget(pListWidget, pMember))
                continue;
            const QStringList strListCommon = Functions::getCommonEntries(
                pMember->getWorkgroups().getMembersAsStringList(true, false, false), strListOwn);
            if (strListCommon.isEmpty())
                continue;
            // The text names the workgroup in which the colleague was met first. Someone sharing
            // both X and Y with this person, X being visited first, is skipped at Y and reads
            // "together in: X".
            addPersonEntry(pListWidget, pMember,
                           pMember->getFirstFullName() + tr(" (together in: %1)").arg(groupName(pGroup)), true, true,
                           false);
        }
    }
    QM_GUARD_END_VOID
}

void Person::addCoWorkersDepartments(QListWidget* pListWidget, bool bInclude)
{
    QM_GUARD_BEGIN
    if (!pListWidget || aDepartments.isEmpty())
        return;
    SignalBlock aBlock(pListWidget);
    QList<Item*> aListGroups = aDepartments.getMembersAsList(false);
    if (bInclude)
        aListGroups = expandOverSubGroups(aListGroups);
    // Managed departments are added after the expansion, so their own sub-departments do not come
    // along through them. The contains() test keeps a department the person both belongs to and
    // manages from being gone through twice.
    for (Item* pItem : aManagedDepartments.getMembersAsList(false))
        if (!aListGroups.contains(pItem))
            aListGroups.append(pItem);
    for (Item* pGroup : aListGroups)
    {
        Department* pDepartment = static_cast<Department*>(pGroup);
        Person* pManager = pDepartment->getManager();
        // As in addSubWorkersOf(), the manager precedes the members to keep the manager text; here
        // this happens without the associated teams too.
        if (pManager)
        {
            const QString strText =
                bInclude ? pManager->getFirstFullName() + tr(" (manager of %1)").arg(pDepartment->getNameAndPath())
                         : pDepartment->getManagerName() + tr(" (manager)");
            addPersonEntry(pListWidget, pManager, strText, true, true, false);
        }
        for (Person* pMember : personMembers(pGroup))
        {
            if (pMember == pManager)
                continue;
            const QString strText =
                bInclude ? pMember->getFirstFullName() + QStringLiteral(" (") + pDepartment->getNameAndPath() +
                               QLatin1Char(')')
                         : pMember->getFirstFullName();
            addPersonEntry(pListWidget, pMember, strText, true, bInclude, false);
        }
    }
    QM_GUARD_END_VOID
}

void Person::addManagerOfWorkgroups(QListWidget* pListWidget, bool)
{
    QM_GUARD_BEGIN
    if (!pListWidget || !getOrgaDB())
        return;
    SignalBlock aBlock(pListWidget);
    aManagedWorkgroups.addItemsToListWidget(pListWidget);
    QM_GUARD_END_VOID
}

// Raw material for getRelatedPersons(): the member lists are joined without filtering. This person
// is not taken out, and a colleague from two shared departments is in the list twice.
QList<Item*> Person::getDepartmentCollegues() const
{
    QM_GUARD_BEGIN
    QList<Item*> aList;
    for (Item* pGroup : aDepartments.getMembersAsList(false))
        aList.append(static_cast<Group*>(pGroup)->getMembers().getMembersAsList(false));
    return aList;
    QM_GUARD_END(QList<Item*>())
}

QList<Item*> Person::getWorkgroupCollegues() const
{
    QM_GUARD_BEGIN
    QList<Item*> aList;
    for (Item* pGroup : aWorkgroups.getMembersAsList(false))
        aList.append(static_cast<Group*>(pGroup)->getMembers().getMembersAsList(false));
    return aList;
    QM_GUARD_END(QList<Item*>())
}

QList<Item*> Person::getRoleCollegues() const
{
    QM_GUARD_BEGIN
    QList<Item*> aList;
    for (Item* pGroup : aListRoles.getMembersAsList(false))
        aList.append(static_cast<Group*>(pGroup)->getMembers().getMembersAsList(false));
    return aList;
    QM_GUARD_END(QList<Item*>())
}

QList<Item*> Person::getPersonsWithCommonCountries(bool) const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return QList<Item*>();
    }
    QList<Item*> aList;
    // Without a country there is nothing to share, so the database is not searched and the list
    // stays empty.
    if (getCountry())
        pOrgaDB->getPersons().addMembersFromThisCountry(&aList, getCountry(), false, this);
    return aList;
    QM_GUARD_END(QList<Item*>())
}

QList<Item*> Person::getPersonsWithCommonLanguages(bool) const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return QList<Item*>();
    }
    QList<Item*> aList;
    if (!getLanguages().isEmpty())
        pOrgaDB->getPersons().addMembersSpeakingOneOfTheseLanguages(&aList, getLanguages(), this, false);
    return aList;
    QM_GUARD_END(QList<Item*>())
}

QList<Item*> Person::getRelatedPersons(bool bDepartments, bool bWorkgroups, bool bRoles, bool bKeywords,
                                       bool bCategories, bool bCountries, bool bLanguages, int iMinimum,
                                       bool) const
{
    QM_GUARD_BEGIN
    QList<Item*> aList;
    if (bDepartments)
        aList.append(getDepartmentCollegues());
    if (bWorkgroups)
        aList.append(getWorkgroupCollegues());
    if (bRoles)
        aList.append(getRoleCollegues());
    if (bKeywords)
        aList.append(getItemsWithCommonTags(ORGA_ITEM_PERSON, getKeywords()));
    if (bCategories)
        aList.append(getItemsWithCommonTags(ORGA_ITEM_PERSON, getCategories()));
    if (bCountries)
        aList.append(getPersonsWithCommonCountries(false));
    if (bLanguages)
        aList.append(getPersonsWithCommonLanguages(false));
    // The minimum counts relations, not different persons: a colleague met in one department and
    // one role counts as 2. Below it the result is empty, not a partial list; a count equal to
    // iMinimum passes.
    if (aList.count() < iMinimum)
        return QList<Item*>();
    // The graph draws one entry per relation: the list is not merged.
    PersonGroup aSorted(getOrgaDB());
    aSorted.insert(aList, false);
    return aSorted.getMembersAsList(true);
    QM_GUARD_END(QList<Item*>())
}

QStringList Person::getManagerNamesAsStringList(bool) const
{
    QM_GUARD_BEGIN
    QStringList strListNames;
    for (Item* pItem : aDepartments.getMembersAsList(false))
    {
        if (Person* pManager = static_cast<Department*>(pItem)->getManager())
            strListNames << pManager->getFirstFullName();
    }
    std::sort(strListNames.begin(), strListNames.end(),
              [](const QString& str1, const QString& str2) { return str1.compare(str2, Qt::CaseInsensitive) < 0; });
    // Somebody managing two of the departments appears once. The comparison is by exact text, so
    // two managers with the same full name also merge into one, while names differing in letter
    // case both stay, next to each other.
    strListNames.removeDuplicates();
    return strListNames;
    QM_GUARD_END(QStringList())
}

// A null department or one without a control is accepted and does nothing, so callers need no test
// of their own.
void Person::updateDepartmentControl(Department* pDepartment)
{
    QM_GUARD_BEGIN
    DepartmentControl* pControl = pDepartment ? pDepartment->getDepartmentControl() : nullptr;
    if (!pControl)
        return;
    pControl->update();
    pControl->updateBusinessCard(this);
    QM_GUARD_END_VOID
}

// The tiles of the person in the boxes of an open workgroup graph.
void Person::invalidatePersonControls()
{
    // Does nothing without a database or a workgroup graph, so setNewPhoto() can call it without
    // asking whether the graph is open.
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    WorkgroupGraph* pGraph = pOrgaDB ? pOrgaDB->getWorkgroupGraph() : nullptr;
    if (pGraph)
        pGraph->getWorkspace()->invalidatePersonControls(this);
    QM_GUARD_END_VOID
}

// The person's workgroups changed: their boxes rebuild the tiles.
void Person::updateWorkgroupControls()
{
    // This person is not passed on: the workspace is asked to update the members of its boxes as a
    // whole. doDelete() calls this after the person has left the workgroups, so the boxes are
    // rebuilt from lists that no longer hold the person.
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    WorkgroupGraph* pGraph = pOrgaDB ? pOrgaDB->getWorkgroupGraph() : nullptr;
    if (pGraph)
        pGraph->getWorkspace()->updateMembersOfControls();
    QM_GUARD_END_VOID
}
