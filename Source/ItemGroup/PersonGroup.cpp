/*
 * Runs the passes over the persons of a collection: resolving memberships after a load, saving,
 * look-ups, statistics and filling list and combo boxes. Loops over the collection go through
 * persons(), which copies the pointers out of ItemGroup's storage into a fresh list and drops
 * whatever is not a person. fillList serves the list box fillers: one function chooses the
 * persons, another gives their text. Long passes drive a PassProgress, which hides its bar when it
 * goes out of scope. The class adds no data of its own to ItemGroup.
 */
#include "ItemGroup/PersonGroup.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBTable.h"
#include "Functions/Functions.h"
#include "ItemGroup/PassProgress.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QListWidget>

namespace
{
QVariant itemData(const Person* pPerson)
{
    // The pointer goes through Item* before it becomes a void*, because a void* may only be cast
    // back to the type it was made from. Whoever reads the entry's data must cast it to Item*
    // first and to Person* after that.
    return QVariant::fromValue(static_cast<void*>(static_cast<Item*>(const_cast<Person*>(pPerson))));
}
} // namespace

PersonGroup::PersonGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB) {}

PersonGroup::~PersonGroup() = default;

int PersonGroup::countPersons() const
{
    // The size of the whole collection, without the type check that persons() makes.
    return count();
}

// Walks the whole collection on each call, so take the list once before a loop instead of calling
// this inside it. The list is a copy of pointers only: adding to the collection does not disturb a
// running loop, but deleting a person would leave a dangling pointer in it.
QList<Person*> PersonGroup::persons() const
{
    QList<Person*> aList;
    aList.reserve(count());
    // static_cast checks nothing at run time, so null entries and other item types have to be
    // sorted out first.
    for (Item* pItem : getMembersAsList(false))
        if (pItem && pItem->getItemType() == ORGA_ITEM_PERSON)
            aList.append(static_cast<Person*>(pItem));
    return aList;
}

// ---- load and save ----

bool PersonGroup::computeMembershipsOnStart()
{
    QM_GUARD_BEGIN
    // The window repaints while the pass runs; user input waits (see
    // PassProgress), since the names are half resolved.
    const QList<Person*> aListPersons = persons();
    // The counter starts at 0 because the bar moves before the work: for three persons it takes
    // the values 0, 1 and 2, the number of persons already done.
    PassProgress aProgress(true, tr("Extracting person memberships..."), aListPersons.count(), 0);
    for (Person* pPerson : aListPersons)
    {
        // Event handlers may run inside this call. None of them may delete a person, since the
        // loop holds bare pointers.
        aProgress.nextAndBreathe();
        pPerson->extractTempMemberships();
    }
    // Reached whenever the loop runs through, also for an empty collection; it tells nothing about
    // single persons.
    return true;
    QM_GUARD_END(false)
}

bool PersonGroup::createDepartmentsFromIDs(QWidget*, bool bOrganization, bool bCountry,
                                           bool bCountryBelowOrganization)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    const QList<Person*> aListPersons = persons();
    PassProgress aProgress(true, tr("Creating departments from hierarchical ids..."), aListPersons.count(), 0);
    // Stays true only if every call succeeds. The call stands to the left of the &&, so it still
    // runs for the remaining names after one has failed; with bResult in front the first failure
    // would skip the rest.
    bool bResult = true;
    for (Person* pPerson : aListPersons)
    {
        // Moves the bar without handing out events, unlike the pass that resolves the memberships.
        aProgress.next();
        // Every full name may be a hierarchical one.
        for (const QString& strFullName : pPerson->getFullNames())
            if (!strFullName.isEmpty())
                bResult = pOrgaDB->createDepartmentsFromThisID(strFullName, pPerson, pAppWin, bOrganization, bCountry,
                                                               bCountryBelowOrganization) &&
                          bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool PersonGroup::saveDirtyMembers(DBDatabase* pDBDatabase, bool bMultipleFullNames, DBMapper* pDBMapper,
                                   const QString& strAuthor, const QString& strSourceDatabases, bool bSaveAll,
                                   bool bSaveAs, bool bShowProgress)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    const QString strText = tr("Saving persons... ");
    WaitState aWait(strText);
    // The table is opened before the bar is set up; without a table nothing is saved and the
    // result is false.
    DBTable* pDBTable = pDBDatabase->loadPersonsTable(true);
    if (!pDBTable)
        return false;
    const QList<Person*> aListPersons = persons();
    PassProgress aProgress(bShowProgress, strText, aListPersons.count());
    bool bResult = true;
    // A failed save does not stop the others; the result tells.
    for (Person* pPerson : aListPersons)
    {
        // Without bSaveAll only changed and new persons are written. The deleted state is not
        // asked here: a person that is merely deleted, neither dirty nor new, is passed over.
        if (!bSaveAll && !pPerson->isDirty() && !pPerson->isNew())
            continue;
        // A person without a first full name is left out even with bSaveAll, and does not count as
        // a failure.
        if (pPerson->getFirstFullName().isEmpty())
            continue;
        aProgress.nextAndBreatheWhenDue();
        // save() comes before the && so that it is called for this person whatever happened to the
        // earlier ones.
        bResult = pPerson->save(pDBDatabase, pDBTable, bMultipleFullNames, pDBMapper, strAuthor,
                                strSourceDatabases, bSaveAs) &&
                  bResult;
    }
    // The returns above all happen before there is a table to close, and the loop only uses
    // continue. A return added inside the loop would have to close the table too.
    pDBDatabase->closeTable(pDBTable);
    return bResult;
    QM_GUARD_END(false)
}

// ---- look-ups ----

Person* PersonGroup::getPersonByLogin(const QString& strLogin) const
{
    // The comparison respects case, unlike the first look-up by full name, and the first match in
    // collection order wins. An empty login is refused beforehand, since it would match any person
    // whose login is empty.
    QM_GUARD_BEGIN
    if (strLogin.isEmpty())
    {
        QM_WARN_EMPTY(strLogin);
        return nullptr;
    }
    for (Person* pPerson : persons())
        if (pPerson->getLogin() == strLogin)
            return pPerson;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Works in two stages: the collection's own look-up by name, ignoring case, and then, only with
// bAllFullNames, a walk over the persons that asks each for all its full names. Without the flag a
// person known by a further full name may not be found.
Person* PersonGroup::getPersonByFullName(const QString& strFullName, bool bAllFullNames) const
{
    QM_GUARD_BEGIN
    Item* pItem = getItemByName(strFullName, Qt::CaseInsensitive);
    // A hit of another item type counts as not found, and the search goes on below.
    if (pItem && pItem->getItemType() == ORGA_ITEM_PERSON)
        return static_cast<Person*>(pItem);
    if (bAllFullNames)
    {
        for (Person* pPerson : persons())
            if (pPerson->hasThisFullName(strFullName))
                return pPerson;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Finds out who else uses a short name. pLeaveOut is the person to be ignored, so that its own
// short name is not reported as a clash; with null nobody is left out. The first match in
// collection order gives the result.
QString PersonGroup::getFullNameForThisShortName(const QString& strShortName, const Item* pLeaveOut) const
{
    QM_GUARD_BEGIN
    if (strShortName.isEmpty())
    {
        QM_WARN_EMPTY(strShortName);
        return QString();
    }
    for (Person* pPerson : persons())
        if (pPerson != pLeaveOut && pPerson->hasThisShortName(strShortName))
            return pPerson->getFirstFullName();
    return QString();
    QM_GUARD_END(QString())
}

// One short name in common is enough. The order of strListShortNames does not decide who is found,
// the order of the collection does.
QString PersonGroup::getFullNameForTheseShortNames(const QStringList& strListShortNames, const Item* pLeaveOut) const
{
    QM_GUARD_BEGIN
    if (strListShortNames.isEmpty())
    {
        QM_WARN_EMPTY(strListShortNames);
        return QString();
    }
    for (Person* pPerson : persons())
        if (pPerson != pLeaveOut && pPerson->hasOneOfTheseShortNames(strListShortNames))
            return pPerson->getFirstFullName();
    return QString();
    QM_GUARD_END(QString())
}

// Counts persons, not roles: someone who carries the path through two roles adds one.
int PersonGroup::countPersonsCarryingThisRolePath(const QString& strRolePath) const
{
    QM_GUARD_BEGIN
    if (strRolePath.isEmpty())
    {
        QM_WARN_EMPTY(strRolePath);
        return 0;
    }
    int iCount = 0;
    for (Person* pPerson : persons())
        if (pPerson->carriesThisRolePath(strRolePath))
            ++iCount;
    return iCount;
    QM_GUARD_END(0)
}

QList<Item*> PersonGroup::getPersonsCarryingThisRolePathAsList(const QString& strRole, bool bByName, bool) const
{
    QM_GUARD_BEGIN
    QList<Item*> aList;
    // bByName decides how strRole is read: as a role for holdsRole, or as a role path for
    // carriesThisRolePath, the same test that countPersonsCarryingThisRolePath uses. Only with
    // bByName false do the count and this list agree.
    for (Person* pPerson : persons())
        if (bByName ? pPerson->holdsRole(strRole) : pPerson->carriesThisRolePath(strRole))
            aList.append(pPerson);
    return aList;
    QM_GUARD_END(QList<Item*>())
}

bool PersonGroup::selectAll(bool bSelect, bool)
{
    QM_GUARD_BEGIN
    for (Person* pPerson : persons())
        pPerson->setSelected(bSelect, true, true, false);
    return true;
    QM_GUARD_END(false)
}

// ---- statistics ----

int PersonGroup::countDepartmentManagers(bool) const
{
    QM_GUARD_BEGIN
    const QList<Person*> aListPersons = persons();
    PassProgress aProgress(true, tr("Counting department managers..."), aListPersons.count());
    int iCount = 0;
    for (Person* pPerson : aListPersons)
    {
        aProgress.next();
        // A manager of three departments still counts as one.
        if (!pPerson->getManagedDepartments().isEmpty())
            ++iCount;
    }
    return iCount;
    QM_GUARD_END(0)
}

int PersonGroup::countWorkgroupManagers(bool) const
{
    QM_GUARD_BEGIN
    const QList<Person*> aListPersons = persons();
    PassProgress aProgress(true, tr("Counting workgroup managers..."), aListPersons.count());
    int iCount = 0;
    for (Person* pPerson : aListPersons)
    {
        aProgress.next();
        // Counted by person here too, however many workgroups are managed.
        if (!pPerson->getManagedWorkgroups().isEmpty())
            ++iCount;
    }
    return iCount;
    QM_GUARD_END(0)
}

// Compares each person only with the one before it, which takes one walk instead of comparing all
// pairs. This relies on the sort order to bring equal names together; equal names that do not
// stand side by side are not found.
QStringList PersonGroup::searchIdenticalPersons(bool) const
{
    QM_GUARD_BEGIN
    const QList<Person*> aList = persons();
    QStringList strListResult;
    if (aList.count() < 2)
        return strListResult;
    // Starts at 1 like the loop index, so counter and index stay equal.
    PassProgress aProgress(true, tr("Searching identical persons..."), aList.count());
    for (int i = 1; i < aList.count(); ++i)
    {
        aProgress.next();
        const QString strName = aList.at(i)->getFirstFullName();
        // The pointer test keeps a person that is listed twice in a row from being reported as its
        // own double.
        if (aList.at(i) != aList.at(i - 1) &&
            strName.compare(aList.at(i - 1)->getFirstFullName(), Qt::CaseInsensitive) == 0)
            strListResult << strName;
    }
    // Three persons with the same name give two hits, which become one here. This step respects
    // case, though the comparison above ignores it: for "Ann", "ann", "ANN" in that order both
    // "ann" and "ANN" remain.
    strListResult.removeDuplicates();
    return strListResult;
    QM_GUARD_END(QStringList())
}

QStringList PersonGroup::searchPersonsWithoutDepartment(bool) const
{
    QM_GUARD_BEGIN
    const QList<Person*> aListPersons = persons();
    PassProgress aProgress(true, tr("Searching persons not in a department..."), aListPersons.count());
    QStringList strListResult;
    for (Person* pPerson : aListPersons)
    {
        aProgress.next();
        // The names are not made unique, so two persons of the same name without a department give
        // two entries.
        if (pPerson->getDepartments().isEmpty())
            strListResult << pPerson->getFirstFullName();
    }
    return strListResult;
    QM_GUARD_END(QStringList())
}

QStringList PersonGroup::searchPersonsInMultipleDepartments(bool) const
{
    QM_GUARD_BEGIN
    const QList<Person*> aListPersons = persons();
    PassProgress aProgress(true, tr("Searching persons in more than one department..."), aListPersons.count());
    QStringList strListResult;
    for (Person* pPerson : aListPersons)
    {
        aProgress.next();
        if (pPerson->getDepartments().count() > 1)
            strListResult << pPerson->getFirstFullName();
    }
    return strListResult;
    QM_GUARD_END(QStringList())
}

// ---- list fillers ----

QString PersonGroup::textWithDepartments(const Person* pPerson, bool bWithDepartments)
{
    // Two departments X and Y turn the name N into "N (X,Y)"; without departments, or when they
    // are not wanted, N stays bare with no empty brackets.
    QString strText = pPerson->getFirstFullName();
    if (!bWithDepartments || pPerson->getDepartments().isEmpty())
        return strText;
    QStringList strListPaths;
    for (Item* pItem : pPerson->getDepartments().getMembersAsList(false))
        strListPaths << static_cast<Department*>(pItem)->getNameAndPath();
    return strText + QStringLiteral(" (") + strListPaths.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Adds one entry for each person that fnChoose accepts, in collection order, and asks fnText only
// for those. Entries already in the box are not removed here. Returns true even if nobody was
// chosen; false means there was no box.
bool PersonGroup::fillList(QListWidget* pBox, const std::function<bool(const Person*)>& fnChoose,
                           const std::function<QString(const Person*)>& fnText) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return false;
    }
    WaitState aWait(tr("Loading persons..."));
    // The former state is kept and put back at the end, so a caller that had already blocked the
    // signals does not find them switched on again.
    const bool bOldBlocked = pBox->blockSignals(true);
    Functions::setAlternateBkdBrush(pBox, QBrush(QColor(216, 255, 217)));
    for (Person* pPerson : persons())
    {
        if (!fnChoose(pPerson))
            continue;
        // Constructing the entry with the box as its parent appends it and makes the box its
        // owner, so there is no addItem and no delete.
        auto* pEntry = new QListWidgetItem(QIcon(pPerson->getPhoto(true, false, false)), fnText(pPerson), pBox);
        pEntry->setData(Qt::UserRole, itemData(pPerson));
    }
    pBox->blockSignals(bOldBlocked);
    return true;
    QM_GUARD_END(false)
}

// pLeaveOut may be null; then everybody is listed.
bool PersonGroup::addPersonsToListWidget(QListWidget* pBox, bool bWithDepartments, Person* pLeaveOut) const
{
    return fillList(
        pBox, [pLeaveOut](const Person* pPerson) { return pPerson != pLeaveOut; },
        [bWithDepartments](const Person* pPerson) { return textWithDepartments(pPerson, bWithDepartments); });
}

namespace
{
QString firstFullName(const Person* pPerson)
{
    return pPerson->getFirstFullName();
}
} // namespace

bool PersonGroup::addPersonsInDepartments(QListWidget* pBox) const
{
    return fillList(
        pBox, [](const Person* pPerson) { return !pPerson->getDepartments().isEmpty(); }, firstFullName);
}

bool PersonGroup::addPersonsNotInDepartments(QListWidget* pBox) const
{
    return fillList(
        pBox, [](const Person* pPerson) { return pPerson->getDepartments().isEmpty(); }, firstFullName);
}

bool PersonGroup::addPersonsNotInWorkgroups(QListWidget* pBox) const
{
    return fillList(
        pBox, [](const Person* pPerson) { return pPerson->getWorkgroups().isEmpty(); }, firstFullName);
}

// Both conditions must hold. A person in a workgroup but in no department is missing here, yet
// appears in addPersonsNotInDepartments.
bool PersonGroup::addPersonsNotInWorkgroupAndNotInDepartment(QListWidget* pBox) const
{
    return fillList(
        pBox,
        [](const Person* pPerson) { return pPerson->getWorkgroups().isEmpty() && pPerson->getDepartments().isEmpty(); },
        firstFullName);
}

bool PersonGroup::addDepartmentManagers(QListWidget* pBox) const
{
    return fillList(
        pBox, [](const Person* pPerson) { return !pPerson->getManagedDepartments().isEmpty(); }, firstFullName);
}

bool PersonGroup::addWorkgroupManagers(QListWidget* pBox) const
{
    return fillList(
        pBox, [](const Person* pPerson) { return !pPerson->getManagedWorkgroups().isEmpty(); }, firstFullName);
}

// bLastNameFirst changes only the text; the entries keep the order of the collection.
bool PersonGroup::fillPersons(QListWidget* pListWidget, const std::function<bool(const Person*)>& rChoose,
                              bool bLastNameFirst) const
{
    return fillList(pListWidget, rChoose, [bLastNameFirst](const Person* pPerson) {
        return bLastNameFirst ? pPerson->getNameWithLastNameFirst() : pPerson->getFirstFullName();
    });
}

bool PersonGroup::addPersonsNotInThisWorkgroup(QListWidget* pListWidget, const Workgroup* pWorkgroup) const
{
    if (!pListWidget)
    {
        QM_LOG_ERROR(QStringLiteral("pBox is NULL"));
        return false;
    }
    // Unlike a missing department or role, a missing workgroup fills nothing and returns false.
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return false;
    }
    // Membership is looked up in the workgroup's member list, while the department and role
    // versions below ask the person's own lists. Both sides must therefore agree for the pickers
    // to be right.
    return fillPersons(
        pListWidget, [pWorkgroup](const Person* pPerson) { return !pWorkgroup->getMembers().hasMember(pPerson); },
        false);
}

bool PersonGroup::addPersonsNotInThisDepartment(QListWidget* pListWidget, const Department* pDepartment) const
{
    if (!pDepartment)
    {
        QM_WARN_NULL(pDepartment);
        return addItemsToListWidget(pListWidget);
    }
    if (!pListWidget)
    {
        QM_LOG_ERROR(QStringLiteral("pBox is NULL"));
        return false;
    }
    return fillPersons(
        pListWidget, [pDepartment](const Person* pPerson) { return !pPerson->getDepartments().hasMember(pDepartment); },
        false);
}

bool PersonGroup::addPersonsNotInThisRole(QListWidget* pListWidget, const Role* pRole, bool bLastNameFirst) const
{
    if (!pRole)
    {
        QM_WARN_NULL(pRole);
        return addItemsToListWidget(pListWidget);
    }
    if (!pListWidget)
    {
        QM_LOG_ERROR(QStringLiteral("pBox is NULL"));
        return false;
    }
    return fillPersons(
        pListWidget, [pRole](const Person* pPerson) { return !pPerson->getRoles().hasMember(pRole); }, bLastNameFirst);
}

bool PersonGroup::addDirtyPersons(QListWidget* pBox) const
{
    return fillList(
        pBox,
        [](const Person* pPerson) { return pPerson->isDirty() || pPerson->isNew() || pPerson->isDeleted(); },
        [](const Person* pPerson) -> QString {
            // The first state that applies gives the mark: a person both new and deleted shows "
            // (deleted)", and " (changed)" remains for one that is neither.
            const QString strMark = pPerson->isDeleted() ? tr(" (deleted)")
                                    : pPerson->isNew()   ? tr(" (new)")
                                                         : tr(" (changed)");
            return pPerson->getFirstFullName() + strMark;
        });
}

bool PersonGroup::addPersonsToComboBox(QComboBox* pBox, bool bWithDepartments) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return false;
    }
    WaitState aWait(tr("Loading persons..."));
    // Adding the first entry to an empty combo box makes it the current one. With the signals
    // blocked no slot hears of that, so a caller that depends on the current person has to read it
    // after filling.
    const bool bOldBlocked = pBox->blockSignals(true);
    for (Person* pPerson : persons())
        pBox->addItem(QIcon(pPerson->getPhoto(true, false, false)), textWithDepartments(pPerson, bWithDepartments),
                      itemData(pPerson));
    pBox->blockSignals(bOldBlocked);
    return true;
    QM_GUARD_END(false)
}
