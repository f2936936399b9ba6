/*
 * Turns the loaded departments into a tree, then saves, refreshes, counts, searches and lists
 * them. A freshly loaded department holds its parent only as a stored path;
 * createMissingDepartmentsOnStartup() creates parents that are absent, and
 * computeDepartmentRelations() looks parents up and merges departments that share a name below one
 * parent. Such a merge is noted in aMapMergedKeys, through which findParentByPath() still resolves
 * paths that name the department given up. Both passes change the collection while walking it by
 * index, so they correct that index themselves. The later functions mostly read the finished tree
 * through getMembersAsArray().
 */
#include "ItemGroup/DepartmentGroup.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "Functions/Functions.h"
#include "ItemGroup/PassProgress.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QUuid>

namespace
{
// The list widget passed to the constructor appends the entry and owns it, so callers must not
// delete it. The department itself is only pointed to and has to outlive the entry.
QListWidgetItem* newEntry(QListWidget* pBox, const Department* pDepartment, const QString& strText,
                          const QPixmap& aIcon)
{
    QListWidgetItem* pEntry = new QListWidgetItem(strText, pBox);
    if (!aIcon.isNull())
        pEntry->setIcon(QIcon(aIcon));
    // The pointer is turned into an Item* before it becomes a void*. Whoever reads the entry must
    // cast the void* back to Item* first and only then to Department*, since a cast straight to
    // the derived class need not give the same address.
    pEntry->setData(Qt::UserRole,
                    QVariant::fromValue(static_cast<void*>(static_cast<Item*>(const_cast<Department*>(pDepartment)))));
    return pEntry;
}

// May be null, which newEntry() accepts: the entry then simply has no icon.
QPixmap standardIcon(const Department* pDepartment)
{
    return pDepartment->getPhoto(true, false, false);
}

const QBrush aAlternateBrush(QColor(212, 212, 246));
} // namespace

DepartmentGroup::DepartmentGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB)
{
}

DepartmentGroup::~DepartmentGroup() = default;

// Checks the item type before the cast, and gives null for an empty place or another kind of item.
// The loops that walk by index rely on this and skip null.
Department* DepartmentGroup::departmentAt(int iPosition) const
{
    Item* pItem = at(iPosition);
    return pItem && pItem->getItemType() == ORGA_ITEM_DEPARTMENT ? static_cast<Department*>(pItem) : nullptr;
}

// ---------------------------------------------------------------------------
// Second load pass

int DepartmentGroup::createMissingDepartmentsOnStartup(QWidget*)
{
    // Returns the number of successful creation calls, or -1 without a database. A call for a path
    // with several missing levels counts once, so the number can be lower than that of the
    // departments added.
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return -1;
    }
    int iCreated = 0;
    // The total is taken before the walk and does not include departments that are created on the
    // way.
    PassProgress aProgress(true, tr("Checking if departments are missing..."), count());
    // The collection grows while the pass runs; the departments created on
    // the way are visited too.
    for (int i = 0; i < count(); ++i)
    {
        aProgress.next();
        Department* pDepartment = departmentAt(i);
        if (!pDepartment)
            continue;
        // An empty stored path means there is nothing to link: the department is at the top level
        // or has been linked already.
        const QString strPath = pDepartment->getStoredDepartmentPath();
        if (strPath.isEmpty())
            continue;
        Department* pParent = pOrgaDB->getDepartmentBySortKey(strPath);
        if (!pParent)
        {
            // Has to be gathered before the creation, because afterwards these levels can be found
            // and would no longer count as missing.
            const QStringList strListMissingLevels = missingLevelsOf(strPath);
            pParent = pOrgaDB->createADepartment(strPath, false, QString(), true, false, nullptr, QString());
            if (pParent)
                ++iCreated;
            pDepartment->setParentDepartment(pParent, -1);
            // The new departments took places before this one or after it.
            // Linked departments have no stored path any more, so each one
            // is handled once; a new one that still holds a stored path (its
            // own parent could not be made) and stands before this one is
            // where the walk goes on.
            i = firstUnlinkedOf(strListMissingLevels, i);
            // The loop still adds one to the index just set: a returned 3 goes on at position 4,
            // and -1 starts again at position 0.
            continue;
        }
        pDepartment->setParentDepartment(pParent, -1);
    }
    PassProgress::letTheWindowBreathe();
    return iCreated;
    QM_GUARD_END(-1)
}

// Asks for each level of the path by its sort key and keeps those without a department, in the
// order in which the database splits the path. The caller hands the list to firstUnlinkedOf() once
// the creation has run.
QStringList DepartmentGroup::missingLevelsOf(const QString& strPath) const
{
    OrganizationDB* pOrgaDB = getOrgaDB();
    QStringList strListMissing;
    for (const QString& strLevel : pOrgaDB->getDepartmentsOfPathWithPaths(strPath, pOrgaDB->getDepartmentPathDelimiter()))
        if (!pOrgaDB->getDepartmentBySortKey(strLevel))
            strListMissing.append(strLevel);
    return strListMissing;
}

// Returns an index for the caller's loop, which adds one before its next visit, so the result is
// one less than the place to go on at. With iPosition 7 and an unlinked new department at 4 it
// returns 3, and the walk continues at 4. One at 9 changes nothing, since the walk gets there
// anyway.
int DepartmentGroup::firstUnlinkedOf(const QStringList& strListNewLevels, int iPosition) const
{
    OrganizationDB* pOrgaDB = getOrgaDB();
    int iNext = iPosition;
    for (const QString& strLevel : strListNewLevels)
    {
        Department* pLevel = pOrgaDB->getDepartmentBySortKey(strLevel);
        // A level not found under the key it was looked for by: the walk
        // starts again from the top, which finds whatever was made.
        if (!pLevel)
            return -1;
        // Already linked, so the walk need not come back for it.
        if (pLevel->getStoredDepartmentPath().isEmpty())
            continue;
        // The position is looked up with the department's own sort key and not with strLevel,
        // because keyAt() below is compared with exactly this key.
        const QString strKey = pLevel->getSortKey();
        int iLevel = getPosition(strKey);
        if (iLevel < 0)
            return -1;
        // Several entries can share a key, and getPosition() may name any of them. If 4, 5 and 6
        // have the same key and it gives 6, this steps back to 4, so that none of them is skipped.
        while (iLevel > 0 && keyAt(iLevel - 1) == strKey)
            --iLevel;
        // The smallest value wins, so the walk resumes at the earliest unlinked department and
        // meets the others further on.
        iNext = qMin(iNext, iLevel - 1);
    }
    return iNext;
}

// Looks for the path as it stands first, then through the merged departments. Null means that
// neither way leads to a department. It changes nothing, so it can be asked repeatedly during the
// pass.
Department* DepartmentGroup::findParentByPath(const QString& strPath) const
{
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (Department* pParent = pOrgaDB->getDepartmentBySortKey(strPath))
        return pParent;
    // Without merges there is no old path to translate, so the failed look-up is final.
    if (aMapMergedKeys.isEmpty())
        return nullptr;
    const QChar cDelimiter = pOrgaDB->getDepartmentPathDelimiter();
    for (auto it = aMapMergedKeys.constBegin(); it != aMapMergedKeys.constEnd(); ++it)
    {
        // The path names the merged department itself, so the one kept in its place is the parent.
        if (strPath == it.key())
            return it.value();
        // The delimiter is part of the comparison so that only whole levels match: with "/" as
        // delimiter the key "Sales" covers "Sales/East" but not "Sales2/East".
        if (strPath.startsWith(it.key() + cDelimiter))
        {
            // Replaces the old beginning and keeps the rest with its leading delimiter. With the
            // key "Sales" kept as "Head/Sales", the path "Sales/East" loses five characters,
            // leaving "/East", and becomes "Head/Sales/East".
            const QString strRewritten = it.value()->getNameAndPath() + strPath.mid(it.key().size());
            if (Department* pParent = pOrgaDB->getDepartmentBySortKey(strRewritten))
                return pParent;
        }
    }
    return nullptr;
}

// Links each department that still has a stored path to its parent. A missing parent or a failed
// link makes the result false, but the pass goes on with the rest. A merged duplicate alone does
// not make it false; it is noted in strListMergedDuplicates instead.
bool DepartmentGroup::computeDepartmentRelations()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    bool bResult = true;
    PassProgress aProgress(true, tr("Computing department structure..."), count());
    for (int i = 0; i < count(); ++i)
    {
        aProgress.next();
        Department* pDepartment = departmentAt(i);
        if (!pDepartment)
            continue;
        const QString strPath = pDepartment->getStoredDepartmentPath();
        if (strPath.isEmpty())
            continue;
        Department* pParent = findParentByPath(strPath);
        if (!pParent)
        {
            // The department stays in the collection without being linked in this pass.
            QM_LOG_ERROR(QStringLiteral("The department '") + strPath + QStringLiteral("' does not exist."));
            bResult = false;
            continue;
        }
        const QString strName = pDepartment->getName(false, false, false);
        if (pParent->hasSubDepartmentWithThisName(strName, pDepartment))
        {
            // A second department of this name below the same parent. It
            // leaves the collection, but what it holds (members, manager,
            // names read at load, sub-departments) goes to the one kept.
            Department* pKeep = pParent->getSubDepartments().getDepartmentByNameOrID(strName, QString());
            // Copied now, because the key is still needed for the messages and the map after the
            // department has been taken out and emptied.
            const QString strKey = pDepartment->getSortKey();
            QM_LOG_WARN(QStringLiteral("The department '") + strKey +
                        QStringLiteral("' exists twice; it is merged into '") + pKeep->getSortKey() +
                        QStringLiteral("'."));
            strListMergedDuplicates.append(strKey);
            // The pointer goes along with the key because the department kept may have the very
            // same key, and the key alone would not tell which of the two is to leave.
            remove(strKey, pDepartment);
            pDepartment->moveContentsTo(pKeep);
            // With equal keys the old path already leads to the department kept, so an entry in
            // the map is needed only if they differ.
            if (strKey != pKeep->getSortKey())
                aMapMergedKeys.insert(strKey, pKeep);
            // Redirect what still names the duplicate, then let it go.
            for (auto it = aMapMergedKeys.begin(); it != aMapMergedKeys.end(); ++it)
                if (it.value() == pDepartment)
                    it.value() = pKeep;
            // An earlier merge may have chosen this department as the one to keep. Its entries now
            // point to pKeep, so no value in the map refers to the object deleted here.
            delete pDepartment;
            // The removal moved the next department into this place. After removing position 5 the
            // former 6 stands at 5; the index goes to 4 and the loop brings it back to 5.
            --i;
            continue;
        }
        // The call stands left of the && so that it runs even after an earlier failure. The other
        // way round, the first false would leave all later departments unlinked.
        bResult = pDepartment->setParentDepartment(pParent, -1) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

// Hands the work to each department and passes the same pMissingObjects to all, so what is missing
// gathers in one place. The departments' own results are not collected.
bool DepartmentGroup::extractTempMembersOnStart(MissingObjectsOnStart* pMissingObjects, bool)
{
    QM_GUARD_BEGIN
    PassProgress aProgress(true, tr("Computing department member relations..."), count());
    for (int i = 0; i < count(); ++i)
    {
        aProgress.next();
        if (Department* pDepartment = departmentAt(i))
            pDepartment->extractTempMembersOnStart(pMissingObjects);
    }
    return true;
    QM_GUARD_END(false)
}

// Works like extractTempMembersOnStart(), but for the managers, and uses nextAndBreathe() at each
// step instead of next().
bool DepartmentGroup::extractTempManagerOnStart(MissingObjectsOnStart* pMissingObjects, bool)
{
    QM_GUARD_BEGIN
    PassProgress aProgress(true, tr("Extracting department managers..."), count(), 0);
    for (int i = 0; i < count(); ++i)
    {
        aProgress.nextAndBreathe();
        if (Department* pDepartment = departmentAt(i))
            pDepartment->extractTempManager(pMissingObjects);
    }
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Saving

bool DepartmentGroup::saveDirtyMembers(DBDatabase* pDBDatabase, const QString& strAuthor,
                                       const QString& strSourceDB, bool bSaveAll, bool bWriteAsNew,
                                       bool bShowProgress)
{
    // Writes new and changed departments, or all of them with bSaveAll. Departments without a name
    // are left out even then. One failed save makes the result false but does not stop the others.
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    const QString strText = tr("Saving departments... ");
    // Switched on here, so each way out below has to switch it off again, including the one taken
    // when the table cannot be loaded.
    if (pAppWin)
        pAppWin->myWait(true, strText);
    DBTable* pDBTable = pDBDatabase->loadDepartmentsTable(true);
    if (!pDBTable)
    {
        if (pAppWin)
            pAppWin->myWait(false);
        return false;
    }
    bool bResult = true;
    // The collection as it was at the start.
    const QList<Item*> aListDepartments = getMembersAsList(false);
    // Every department gets its universal ID before any is written: the
    // left-neighbour references name their neighbour by it.
    if (pDBDatabase->getInterfaceType() != INTF_NOTES)
        for (Item* pItem : aListDepartments)
            if (pItem->getUNID().isEmpty())
                pItem->setUNID(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The total covers the whole list, whereas only departments that are really written advance
    // it, so the progress may end short of its total.
    PassProgress aProgress(bShowProgress, strText, aListDepartments.count());
    for (Item* pItem : aListDepartments)
    {
        // Cast without the type check of departmentAt(): this function, like the others that walk
        // the members as a list or array, relies on the collection holding nothing but
        // departments.
        Department* pDepartment = static_cast<Department*>(pItem);
        if (!bSaveAll && !pDepartment->isDirty() && !pDepartment->isNew())
            continue;
        if (pDepartment->getName(false, false, false).isEmpty())
            continue;
        aProgress.nextAndBreatheWhenDue();
        // Called before the && is evaluated, so that a failed department does not keep the
        // following ones from being saved.
        bResult = pDepartment->save(pDBDatabase, pDBTable, strAuthor, strSourceDB, bWriteAsNew) && bResult;
    }
    // Reached after failed saves too, so the table is closed whenever it was loaded.
    pDBDatabase->closeTable(pDBTable);
    if (pAppWin)
        pAppWin->myWait(false);
    return bResult;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Fan-out

bool DepartmentGroup::removeItemFromDepartments(Item* pItem, bool bUpdateItem)
{
    // Only departments that have the item as a member are touched. If there is none, the result is
    // true. After a failed removal the remaining departments are still dealt with.
    QM_GUARD_BEGIN
    bool bResult = true;
    for (Item* pMember : getMembersAsArray())
    {
        Department* pDepartment = static_cast<Department*>(pMember);
        if (pDepartment->getMembers().hasMember(pItem))
            bResult = pDepartment->removeMember(pItem, bUpdateItem) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool DepartmentGroup::updateDepartmentControls(Item* pItem)
{
    QM_GUARD_BEGIN
    for (Item* pMember : getMembersAsArray())
    {
        DepartmentControl* pControl = static_cast<Department*>(pMember)->getDepartmentControl();
        // Departments without a control have nothing to redraw.
        if (!pControl)
            continue;
        pControl->update();
        // A null item is allowed and means that the controls are repainted without refreshing a
        // single card.
        if (pItem)
            pControl->updateBusinessCard(pItem);
    }
    return true;
    QM_GUARD_END(false)
}

bool DepartmentGroup::updateManagerName(bool)
{
    QM_GUARD_BEGIN
    for (Item* pMember : getMembersAsArray())
    {
        Department* pDepartment = static_cast<Department*>(pMember);
        // Told to every department, whether it has a control or not, and before the repaint, so
        // that the control draws from the updated state.
        pDepartment->managerNameChanged();
        if (DepartmentControl* pControl = pDepartment->getDepartmentControl())
            pControl->update();
    }
    return true;
    QM_GUARD_END(false)
}

// The item is not looked at: all departments are told that their members changed, not only those
// to which the item belongs.
bool DepartmentGroup::updateMemberName(Item*, bool)
{
    QM_GUARD_BEGIN
    for (Item* pMember : getMembersAsArray())
    {
        Department* pDepartment = static_cast<Department*>(pMember);
        pDepartment->membersChanged();
        if (DepartmentControl* pControl = pDepartment->getDepartmentControl())
            pControl->update();
    }
    return true;
    QM_GUARD_END(false)
}

bool DepartmentGroup::setBkdColor(const QColor& aColor)
{
    QM_GUARD_BEGIN
    for (Item* pMember : getMembersAsArray())
        static_cast<Department*>(pMember)->setBkdColor(aColor);
    return true;
    QM_GUARD_END(false)
}

bool DepartmentGroup::selectAll(bool bSelect, bool, bool)
{
    // Gives the same state to each department; the two unnamed parameters have no influence.
    QM_GUARD_BEGIN
    for (Item* pMember : getMembersAsArray())
        static_cast<Department*>(pMember)->setSelected(bSelect, true, true, false);
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Names and look-ups

QStringList DepartmentGroup::getDepartmentNames() const
{
    // Declared ahead of QM_GUARD_BEGIN because QM_GUARD_END names it as well. The other functions
    // that build a list here follow the same pattern.
    QStringList strList;
    QM_GUARD_BEGIN
    for (Item* pMember : getMembersAsArray())
        strList.append(pMember->getName(false, false, false));
    return strList;
    QM_GUARD_END(strList)
}

// Lists the full paths in collection order. With bAddDelimiter and "/" as delimiter "Head/Sales"
// becomes "Head/Sales/", ready for a further level to be appended. A null pLeaveOut leaves nothing
// out.
QStringList DepartmentGroup::getDepartmentsAsStringList(bool bAddDelimiter, const Department* pLeaveOut) const
{
    QStringList strList;
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return strList;
    }
    const QChar cDelimiter = pOrgaDB->getDepartmentPathDelimiter();
    for (Item* pMember : getMembersAsArray())
    {
        if (pMember == pLeaveOut)
            continue;
        QString strText = static_cast<Department*>(pMember)->getNameAndPath();
        if (bAddDelimiter)
            strText += cDelimiter;
        strList.append(strText);
    }
    return strList;
    QM_GUARD_END(strList)
}

QString DepartmentGroup::getFirstDepartmentName() const
{
    // The test for an empty collection comes first because the result of at(0) is used without a
    // check for null.
    return isEmpty() ? QString() : at(0)->getName(false, false, false);
}

bool DepartmentGroup::doesADeptWithThisNameExist(const QString& strNameOnly, const Department*) const
{
    // An empty name is reported and answered with false instead of being searched for. The
    // comparison ignores case, so "sales" is found as "Sales".
    QM_GUARD_BEGIN
    if (strNameOnly.isEmpty())
    {
        QM_WARN_EMPTY(strNameOnly);
        return false;
    }
    return getItemByName(strNameOnly, Qt::CaseInsensitive) != nullptr;
    QM_GUARD_END(false)
}

int DepartmentGroup::countTopLevelDepartments() const
{
    // Counts by building the list, so both functions share one idea of what a top-level department
    // is.
    return getTopLevelDepartmentsAsList(false).size();
}

QList<Item*> DepartmentGroup::getTopLevelDepartmentsAsList(bool) const
{
    QList<Item*> aList;
    QM_GUARD_BEGIN
    for (Item* pMember : getMembersAsArray())
        if (!static_cast<Department*>(pMember)->hasParentDepartment())
            aList.append(pMember);
    return aList;
    QM_GUARD_END(aList)
}

// ---------------------------------------------------------------------------
// Statistics

int DepartmentGroup::countDepartmentLevels(bool) const
{
    // The deepest value that countLevels() gives for a department, or 0 for an empty collection.
    // The unnamed bool is not read, here or in the statistics below; the progress is asked for in
    // any case.
    QM_GUARD_BEGIN
    const ItemArray aDepartments = getMembersAsArray();
    PassProgress aProgress(true, tr("Getting maximum department level..."), aDepartments.count());
    int iMax = 0;
    for (Item* pMember : aDepartments)
    {
        aProgress.next();
        iMax = qMax(iMax, static_cast<Department*>(pMember)->countLevels());
    }
    return iMax;
    QM_GUARD_END(0)
}

int DepartmentGroup::countExecutiveDepartments(bool) const
{
    QM_GUARD_BEGIN
    const ItemArray aDepartments = getMembersAsArray();
    // The text as the program has always shown it.
    PassProgress aProgress(true, tr("Couting executive departments..."), aDepartments.count());
    int iCount = 0;
    for (Item* pMember : aDepartments)
    {
        aProgress.next();
        if (static_cast<Department*>(pMember)->isExecutiveDepartment())
            ++iCount;
    }
    return iCount;
    QM_GUARD_END(0)
}

int DepartmentGroup::countInstructionDepartments(bool) const
{
    QM_GUARD_BEGIN
    const ItemArray aDepartments = getMembersAsArray();
    PassProgress aProgress(true, tr("Counting instruction departments..."), aDepartments.count());
    int iCount = 0;
    for (Item* pMember : aDepartments)
    {
        aProgress.next();
        if (static_cast<Department*>(pMember)->isInstructionDepartment())
            ++iCount;
    }
    return iCount;
    QM_GUARD_END(0)
}

// Uses countMembers(false), as the searches for a given number of members do, so passing this
// result to searchDepartmentsWithXMembers() finds the departments of that size.
int DepartmentGroup::getSizeOfBiggestDepartment(bool) const
{
    QM_GUARD_BEGIN
    const ItemArray aDepartments = getMembersAsArray();
    PassProgress aProgress(true, tr("Searching biggest department size..."), aDepartments.count());
    int iMax = 0;
    for (Item* pMember : aDepartments)
    {
        aProgress.next();
        iMax = qMax(iMax, static_cast<Department*>(pMember)->countMembers(false));
    }
    return iMax;
    QM_GUARD_END(0)
}

// Compares each department only with the one before it, so equal paths are found where the
// collection order puts them side by side. Upper and lower case count as equal. Each repetition is
// reported: three departments with one path give two entries.
QStringList DepartmentGroup::searchIdenticalDepartments(bool) const
{
    QStringList strList;
    QM_GUARD_BEGIN
    if (count() < 2)
        return strList;
    PassProgress aProgress(true, tr("Checking for identical departments..."), count());
    // Starts at 1 because each step looks back at position i - 1.
    for (int i = 1; i < count(); ++i)
    {
        aProgress.next();
        const Department* pPrevious = departmentAt(i - 1);
        const Department* pDepartment = departmentAt(i);
        if (!pPrevious || !pDepartment || pPrevious == pDepartment)
            continue;
        const QString strKey = pDepartment->getNameAndPath();
        if (strKey.compare(pPrevious->getNameAndPath(), Qt::CaseInsensitive) == 0)
            strList.append(strKey);
    }
    return strList;
    QM_GUARD_END(strList)
}

QStringList DepartmentGroup::searchDepartmentsWithoutManager(bool) const
{
    QStringList strList;
    QM_GUARD_BEGIN
    const ItemArray aDepartments = getMembersAsArray();
    PassProgress aProgress(true, tr("Searching departments without manager..."), aDepartments.count());
    for (Item* pMember : aDepartments)
    {
        aProgress.next();
        if (!static_cast<Department*>(pMember)->hasManager())
            strList.append(static_cast<Department*>(pMember)->getNameAndPath());
    }
    return strList;
    QM_GUARD_END(strList)
}

// Wants exactly iCount members, not at least that many; 0 lists the departments without members.
QStringList DepartmentGroup::searchDepartmentsWithXMembers(int iCount, bool) const
{
    QStringList strList;
    QM_GUARD_BEGIN
    const ItemArray aDepartments = getMembersAsArray();
    // The text as the program has always shown it, although it counts
    // members.
    PassProgress aProgress(true, tr("Searching departments with %L1 manager(s)...").arg(iCount), aDepartments.count());
    for (Item* pMember : aDepartments)
    {
        aProgress.next();
        if (static_cast<Department*>(pMember)->countMembers(false) == iCount)
            strList.append(static_cast<Department*>(pMember)->getNameAndPath());
    }
    return strList;
    QM_GUARD_END(strList)
}

// ---------------------------------------------------------------------------
// List fillers

bool DepartmentGroup::fillList(QListWidget* pBox, const std::function<bool(const Department*)>& rTest) const
{
    // Shared by the fillers that differ only in their test. Entries are appended to what the box
    // already shows, so a caller who wants a fresh list has to clear it first. False means that
    // there was no box.
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_ERROR("pBox is NULL");
        return false;
    }
    // Keeps the box from sending its signals until the function returns, so connected code does
    // not react to a half-filled list.
    const QSignalBlocker aBlocker(pBox);
    Functions::setAlternateBkdBrush(pBox, aAlternateBrush);
    for (Item* pMember : getMembersAsArray())
    {
        const Department* pDepartment = static_cast<Department*>(pMember);
        if (rTest(pDepartment))
            newEntry(pBox, pDepartment, pDepartment->getNameAndPath(), standardIcon(pDepartment));
    }
    return true;
    QM_GUARD_END(false)
}

// Chooses among three texts. bNameAndPath gives the full path and takes precedence; bWithPath
// gives the name with the path behind it, such as "Sales  (Head/Sales)"; otherwise, and for
// departments without a parent, it is the name alone.
bool DepartmentGroup::addDepartments(QListWidget* pBox, bool bNameAndPath, bool bWithPath,
                                     const Department* pBelow) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_ERROR("pBox is NULL");
        return false;
    }
    const QSignalBlocker aBlocker(pBox);
    Functions::setAlternateBkdBrush(pBox, aAlternateBrush);
    for (Item* pMember : getMembersAsArray())
    {
        const Department* pDepartment = static_cast<Department*>(pMember);
        // Drops the departments below pBelow; null keeps them all.
        if (pBelow && pDepartment->isAChildOf(pBelow))
            continue;
        QString strText;
        if (bNameAndPath)
            strText = pDepartment->getNameAndPath();
        else if (bWithPath && pDepartment->hasParentDepartment())
            strText = pDepartment->getName(false, false, false) + QStringLiteral("  (") +
                      pDepartment->getNameAndPath() + QLatin1Char(')');
        else
            strText = pDepartment->getName(false, false, false);
        QPixmap aIcon = standardIcon(pDepartment);
        // Falls back to the general department picture, so entries of this list have an icon where
        // fillList() would leave it out. Without the application window it stays null.
        if (aIcon.isNull() && pAppWin)
            aIcon = pAppWin->getPixmapDepartment();
        newEntry(pBox, pDepartment, strText, aIcon);
    }
    return true;
    QM_GUARD_END(false)
}

bool DepartmentGroup::addDirtyDepartments(QListWidget* pBox) const
{
    // Lists what differs from the stored state, deleted departments included as long as they are
    // still in the collection.
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_ERROR("pBox is NULL");
        return false;
    }
    const QSignalBlocker aBlocker(pBox);
    Functions::setAlternateBkdBrush(pBox, aAlternateBrush);
    for (Item* pMember : getMembersAsArray())
    {
        const Department* pDepartment = static_cast<Department*>(pMember);
        if (!pDepartment->isDirty() && !pDepartment->isNew() && !pDepartment->isDeleted())
            continue;
        QString strText = pDepartment->getNameAndPath();
        // The order decides when several states apply: new comes before deleted, and deleted
        // before changed. A department that is both new and changed is shown as new.
        if (pDepartment->isNew())
            strText += tr(" (new)");
        else if (pDepartment->isDeleted())
            strText += tr(" (deleted)");
        else
            strText += tr(" (changed)");
        newEntry(pBox, pDepartment, strText, standardIcon(pDepartment));
    }
    return true;
    QM_GUARD_END(false)
}

// This and the next two fillers only supply the test; fillList() handles the missing box, the
// signals and the icons.
bool DepartmentGroup::addInstructionDepartments(QListWidget* pBox) const
{
    return fillList(pBox, [](const Department* p) { return p->isInstructionDepartment(); });
}

bool DepartmentGroup::addExecutiveDepartments(QListWidget* pBox) const
{
    return fillList(pBox, [](const Department* p) { return p->isExecutiveDepartment(); });
}

bool DepartmentGroup::addStaffPositions(QListWidget* pBox) const
{
    return fillList(pBox, [](const Department* p) { return p->isStaffPosition(); });
}

bool DepartmentGroup::addDepartmentsWithXMembers(QListWidget* pBox, int iCount) const
{
    // The number is captured by value and the test is used only while fillList() runs.
    fillList(pBox, [iCount](const Department* p) { return p->countMembers(false) == iCount; });
    return true;
}

bool DepartmentGroup::addDepartments(QComboBox* pBox, bool bNameAndPath, const Department* pLeaveOut) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_ERROR("pBox is NULL");
        return false;
    }
    // Adding the first item to an empty combo box makes it the current one and would send
    // currentIndexChanged. With the signals blocked, the caller has to read the selection itself
    // afterwards.
    const QSignalBlocker aBlocker(pBox);
    for (Item* pMember : getMembersAsArray())
    {
        const Department* pDepartment = static_cast<Department*>(pMember);
        // Skips the department itself as well as those below it.
        if (pLeaveOut && (pDepartment == pLeaveOut || pDepartment->isAChildOf(pLeaveOut)))
            continue;
        const QString strText = bNameAndPath ? pDepartment->getNameAndPath() : pDepartment->getName(false, false, false);
        // Only a photo of the department's own becomes an icon. standardIcon() is not used here,
        // so entries without a photo show text alone.
        const QPixmap aPhoto = pDepartment->hasPhoto() ? pDepartment->getPhoto(false, false, false) : QPixmap();
        // The same path over Item* to void* as in newEntry(), so data from a combo box and from a
        // list is read back with the same casts.
        const QVariant aData =
            QVariant::fromValue(static_cast<void*>(static_cast<Item*>(const_cast<Department*>(pDepartment))));
        if (aPhoto.isNull())
            pBox->addItem(strText, aData);
        else
            pBox->addItem(QIcon(aPhoto), strText, aData);
    }
    return true;
    QM_GUARD_END(false)
}
