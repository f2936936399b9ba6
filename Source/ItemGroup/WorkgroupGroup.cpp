/*
 * Runs the operations that concern all workgroups of a database: turning loaded names into links,
 * answering questions about the hierarchy, filling boxes, passing on changes and saving. Most of
 * them loop over getWorkgroupsAsArray, a list of pointers taken at the start. Links are read from
 * the child to its parents; the way down comes from a cached child index, rebuilt when the
 * collection or a parent link has changed. The recursive sub-workgroup query and the level count
 * walk that index with their own stacks and stop at loops. While loading,
 * extractSubWorkgroupRelations on the members has to run before extractTempWorkgroupMembers,
 * because it takes the workgroup names out of the member lists.
 */
#include "ItemGroup/WorkgroupGroup.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "Functions/Functions.h"
#include "ItemGroup/PassProgress.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QBrush>
#include <QComboBox>
#include <QListWidget>
#include <QSet>

namespace
{
const QColor aWorkgroupListAlternateColor(249, 246, 168);

// The type test is what permits the static_cast. Null and items of another type both give null, so
// callers need a single check.
Workgroup* asWorkgroup(Item* pItem)
{
    return (pItem && pItem->getItemType() == ORGA_ITEM_WORKGROUP) ? static_cast<Workgroup*>(pItem) : nullptr;
}
} // namespace

WorkgroupGroup::WorkgroupGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB)
{
}

WorkgroupGroup::~WorkgroupGroup() = default;

QList<Workgroup*> WorkgroupGroup::getWorkgroupsAsArray() const
{
    // The list is the caller's own copy of the pointers: a loop over it keeps its length and order
    // while the collection grows. The workgroups themselves are not copied and must outlive the
    // loop.
    QList<Workgroup*> aList;
    aList.reserve(count());
    for (int i = 0; i < count(); ++i)
        if (Workgroup* pWorkgroup = asWorkgroup(at(i)))
            aList.append(pWorkgroup);
    return aList;
}

// Turns the child-to-parent links round. The children are visited in collection order, so each
// parent's list has that order too. A child with the parents A, B, A appears once under A and once
// under B.
WorkgroupGroup::ChildIndex WorkgroupGroup::buildChildIndex() const
{
    ChildIndex aIndex;
    for (Workgroup* pChild : getWorkgroupsAsArray())
    {
        QSet<const Item*> aSetSeen;
        for (const Item* pParent : pChild->getParentWorkgroups())
        {
            // Null links, repeats and a workgroup that names itself are left out, so no workgroup
            // is listed as its own sub-workgroup.
            if (!pParent || pParent == pChild || aSetSeen.contains(pParent))
                continue;
            aSetSeen.insert(pParent);
            // An entry comes into being with its first child; a workgroup without sub-workgroups
            // has no key, and look-ups have to cope with that.
            aIndex[pParent].append(pChild);
        }
    }
    return aIndex;
}

// Two counters decide whether the cached index still holds: one for changes of this collection,
// one for changes of parent links, which do not pass through the collection. The reference
// returned is overwritten by the next rebuild, so do not hold it while links or the collection
// change.
const WorkgroupGroup::ChildIndex& WorkgroupGroup::childIndex() const
{
    if (!pChildIndex || pChildIndex->iChangeCount != getChangeCount() ||
        pChildIndex->iParentLinksGeneration != Workgroup::getParentLinksGeneration())
    {
        if (!pChildIndex)
            pChildIndex.reset(new CachedChildIndex);
        pChildIndex->aIndex = buildChildIndex();
        pChildIndex->iChangeCount = getChangeCount();
        pChildIndex->iParentLinksGeneration = Workgroup::getParentLinksGeneration();
    }
    return pChildIndex->aIndex;
}

// ---------------------------------------------------------------------------
// Second load pass

bool WorkgroupGroup::extractTempWorkgroupManagers(MissingObjectsOnStart* pMissingObjects, bool)
{
    QM_GUARD_BEGIN
    const QList<Workgroup*> aListWorkgroups = getWorkgroupsAsArray();
    PassProgress aProgress(true, tr("Setting workgroup manager..."), aListWorkgroups.count());
    bool bResult = true;
    for (Workgroup* pWorkgroup : aListWorkgroups)
    {
        aProgress.next();
        // The call stands before the && so that it runs for every workgroup; the other way round,
        // the first failure would skip all the rest.
        bResult = pWorkgroup->extractTempManager(pMissingObjects) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool WorkgroupGroup::extractTempWorkgroupMembers(MissingObjectsOnStart* pMissingObjects, bool)
{
    QM_GUARD_BEGIN
    const QList<Workgroup*> aListWorkgroups = getWorkgroupsAsArray();
    PassProgress aProgress(true, tr("Extracting workgroup members..."), aListWorkgroups.count());
    bool bResult = true;
    for (Workgroup* pWorkgroup : aListWorkgroups)
    {
        aProgress.nextAndBreathe();
        bResult = pWorkgroup->extractTempMembersOnStart(pMissingObjects) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

// Links each workgroup to the parents it names. A parent that cannot be found gets a placeholder
// and does not make the pass fail: false comes only from a missing database or from the guard.
bool WorkgroupGroup::extractParentWorkgroupRelations(bool)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    // The workgroups held when the pass starts: placeholders it creates go
    // into the collection and must not shift or repeat the walk.
    const QList<Workgroup*> aListWorkgroups = getWorkgroupsAsArray();
    PassProgress aProgress(true, tr("Computing parent workgroup relations..."), aListWorkgroups.count(), 0);
    for (Workgroup* pWorkgroup : aListWorkgroups)
    {
        aProgress.next();
        // Taken by value because the leading blanks are cut from the copy; the stored names stay
        // as they were loaded.
        for (QString strName : pWorkgroup->getTempParentWorkgroups())
        {
            Functions::eraseLeadingChars(&strName, QLatin1Char(' '));
            if (strName.isEmpty())
                continue;
            // Filed under its name: the ordered search finds it.
            if (Workgroup* pParent = asWorkgroup(getItemByKeyIgnoringCase(strName)))
            {
                pWorkgroup->insertParentWorkgroup(pParent, false);
                continue;
            }
            // The placeholder joins the collection, so the next workgroup that names the same
            // missing parent finds it by the search above instead of creating a second one.
            Workgroup* pPlaceholder = pOrgaDB->createAWorkgroup(
                strName, QStringList(), 99,
                tr("This workgroup has been created for presentation purposes and will not be saved."), nullptr,
                false, true);
            // If no placeholder could be made, this one relation is dropped and the pass goes on.
            if (pPlaceholder)
                pWorkgroup->appendParentWorkgroup(pPlaceholder);
        }
    }
    return true;
    QM_GUARD_END(false)
}

// The names belong to the parent but the link is kept at the child: when A lists B, B receives A
// as a parent. bFromMembers selects which list of names is read, the members or the
// sub-workgroups.
bool WorkgroupGroup::extractSubWorkgroupRelations(bool bFromMembers, bool)
{
    QM_GUARD_BEGIN
    const QList<Workgroup*> aListWorkgroups = getWorkgroupsAsArray();
    PassProgress aProgress(true, tr("Computing sub workgroup relations..."), aListWorkgroups.count(), 0);
    for (Workgroup* pWorkgroup : aListWorkgroups)
    {
        aProgress.next();
        const QStringList strListNames =
            bFromMembers ? pWorkgroup->getTempMembers() : pWorkgroup->getTempSubWorkgroups();
        // Collects what is not a workgroup. Members P1, Team A, P2 with a workgroup Team A leave
        // P1 and P2, and the shorter list is written back. If no name was a workgroup, the counts
        // agree and the members stay untouched. Among sub-workgroup names, an unknown one is
        // passed over without a report.
        QStringList strListRemaining;
        for (const QString& strName : strListNames)
        {
            Workgroup* pSubWorkgroup = asWorkgroup(getItemByKeyIgnoringCase(strName));
            if (!pSubWorkgroup)
            {
                strListRemaining.append(strName);
                continue;
            }
            pSubWorkgroup->insertParentWorkgroup(pWorkgroup, false);
        }
        // Workgroup names among the members are relations, not persons: the
        // member pass must neither look them up nor report them missing.
        if (bFromMembers && strListRemaining.count() != strListNames.count())
            pWorkgroup->setTempMembers(strListRemaining);
    }
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Sub-workgroups

bool WorkgroupGroup::hasThisWorkgroupASubWorkgroup(const Workgroup* pWorkgroup) const
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return false;
    const ChildIndex& rIndex = childIndex();
    // constFind leaves the shared index as it is; a workgroup without children simply is not
    // found.
    const auto it = rIndex.constFind(pWorkgroup);
    return it != rIndex.constEnd() && !it.value().isEmpty();
    QM_GUARD_END(false)
}

int WorkgroupGroup::countSubWorkgroups(const Workgroup* pWorkgroup) const
{
    // Direct sub-workgroups only; deeper levels are not counted.
    QM_GUARD_BEGIN
    return getSubWorkgroupsAsList(pWorkgroup, false, false).count();
    QM_GUARD_END(0)
}

QStringList WorkgroupGroup::getSubWorkgroupsAsStringList(const Workgroup* pWorkgroup, bool) const
{
    // Declared ahead of the guard because the guard's end names the list as well.
    QStringList strList;
    QM_GUARD_BEGIN
    for (const Item* pItem : getSubWorkgroupsAsList(pWorkgroup, false, false))
        strList.append(pItem->getName(false, false, false));
    return strList;
    QM_GUARD_END(strList)
}

// Without bRecursive the direct children come in index order. With it, every workgroup below is
// listed once, each followed by its own descendants before its next sibling, and the start itself
// is left out.
QList<Item*> WorkgroupGroup::getSubWorkgroupsAsList(const Workgroup* pWorkgroup, bool bRecursive, bool) const
{
    QList<Item*> aListResult;
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return aListResult;
    const ChildIndex& rIndex = childIndex();
    if (!bRecursive)
    {
        // A workgroup without an entry yields an empty list here, so no check is needed.
        for (Workgroup* pChild : rIndex.value(pWorkgroup))
            aListResult.append(pChild);
        return aListResult;
    }
    // Depth first over the child index; a workgroup already collected (or W
    // itself) ends the descent there, which is what stops cycles.
    QSet<const Item*> aSetCollected{pWorkgroup};
    struct Frame
    {
        const Item* pWorkgroup;
        int iNext;
    };
    // An explicit stack keeps a long chain of workgroups from using up the call stack. Each frame
    // remembers which child comes next.
    QList<Frame> aListStack{Frame{pWorkgroup, 0}};
    while (!aListStack.isEmpty())
    {
        // Refers into the stack, so it must not be used after the append at the end of the loop,
        // which may move the frames.
        Frame& rFrame = aListStack.last();
        const QList<Workgroup*> aListChildren = rIndex.value(rFrame.pWorkgroup);
        if (rFrame.iNext >= aListChildren.count())
        {
            aListStack.removeLast();
            continue;
        }
        // The counter advances before the descent, so that the frame goes on with the next sibling
        // when it is on top again.
        Workgroup* pChild = aListChildren.at(rFrame.iNext++);
        if (aSetCollected.contains(pChild))
            continue;
        // Example: W has A and B, A has C, and C has W and B. The result is A, C, B: W is met
        // again under C and skipped, and B, already collected below C, is skipped when W reaches
        // it.
        aSetCollected.insert(pChild);
        aListResult.append(pChild);
        aListStack.append(Frame{pChild, 0});
    }
    return aListResult;
    QM_GUARD_END(aListResult)
}

bool WorkgroupGroup::updateSubWorkgroups(const Workgroup* pWorkgroup)
{
    QM_GUARD_BEGIN
    for (Item* pItem : getSubWorkgroupsAsList(pWorkgroup, false, false))
    {
        pItem->updateBrowserRow();
        pItem->setDirty();
    }
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Hierarchy depth

void WorkgroupGroup::setWorkgroupsVisited(bool bVisited)
{
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        pWorkgroup->setVisited(bVisited);
}

// iLevel is the best level known so far; the result is never below it. Each call starts with a
// fresh step budget, while countWorkgroupLevels shares one budget among all its starts.
int WorkgroupGroup::dfsCountWorkgroupLevels(Workgroup* pWorkgroup, QList<Item*>* pRoute, int iLevel) const
{
    QM_GUARD_BEGIN
    int iSteps = 0;
    return countLevelsFrom(pWorkgroup, pRoute, iLevel, childIndex(), &iSteps);
    QM_GUARD_END(iLevel)
}

int WorkgroupGroup::countLevelsFrom(Workgroup* pStart, QList<Item*>* pRoute, int iLevel, const ChildIndex& rIndex,
                                    int* pSteps) const
{
    if (!pStart || !pRoute)
        return iLevel;
    // The route is the chain from the start down to the workgroup on top of
    // the stack; a sub-workgroup already on it closes a cycle and is skipped.
    QSet<const Item*> aSetOnRoute;
    // The set mirrors the route for quick look-ups. Whatever is added to or taken from one below
    // has to be added to or taken from the other.
    for (const Item* pItem : qAsConst(*pRoute))
        aSetOnRoute.insert(pItem);
    // Covers a caller whose route does not yet hold the start; otherwise a loop back to it would
    // go unnoticed for one round.
    aSetOnRoute.insert(pStart);
    struct Frame
    {
        Workgroup* pWorkgroup;
        int iNext;
    };
    QList<Frame> aListStack{Frame{pStart, 0}};
    pStart->setVisited(true);
    // Entries that the caller put on the route lie below this length and are never removed here,
    // so the route is handed back as it came.
    const int iBaseRouteLength = pRoute->count();
    while (!aListStack.isEmpty())
    {
        Frame& rFrame = aListStack.last();
        const QList<Workgroup*> aListChildren = rIndex.value(rFrame.pWorkgroup);
        if (rFrame.iNext >= aListChildren.count())
        {
            aListStack.removeLast();
            // A finished child leaves the stack and the route together. The start has no route
            // entry of its own from this method, so nothing is removed when the stack runs empty.
            if (!aListStack.isEmpty() && pRoute->count() > iBaseRouteLength)
            {
                aSetOnRoute.remove(pRoute->last());
                pRoute->removeLast();
            }
            continue;
        }
        Workgroup* pChild = aListChildren.at(rFrame.iNext++);
        // Only the current route blocks a workgroup, not the visited mark: the longest way may
        // lead through one met before. With A over B and C, C over B, and B over D, the way A, B,
        // D has length 3, while A, C, B, D has 4 and is found only because B is walked twice.
        if (aSetOnRoute.contains(pChild))
            continue;
        // Walking shared sub-trees once per way can multiply the work enormously when many
        // workgroups have several parents, hence the limit. Beyond it the best level so far is
        // returned, which may be too low.
        if (++*pSteps > iMaxLevelCountSteps)
        {
            QM_LOG_WARN(QStringLiteral("Workgroup level count stopped after %1 steps; the level may be higher: %2")
                            .arg(iMaxLevelCountSteps)
                            .arg(iLevel));
            while (pRoute->count() > iBaseRouteLength)
                pRoute->removeLast();
            return iLevel;
        }
        // Tells countWorkgroupLevels that this workgroup needs no start of its own.
        pChild->setVisited(true);
        pRoute->append(pChild);
        aSetOnRoute.insert(pChild);
        // The level is the length of the route, so it counts the start if the caller put it there:
        // a root A over B over C gives 3. Only a step down to a child raises it.
        iLevel = qMax(iLevel, pRoute->count());
        aListStack.append(Frame{pChild, 0});
    }
    return iLevel;
}

int WorkgroupGroup::countWorkgroupLevels(bool)
{
    QM_GUARD_BEGIN
    PassProgress aProgress(true, tr("Getting highest workgroup level..."), count());
    // Marks left by an earlier count would make the loop below skip workgroups.
    setWorkgroupsVisited(false);
    const ChildIndex& aIndex = childIndex();
    QList<Item*> aListRoute;
    int iLevel = 0;
    int iSteps = 0;
    // Visited marks are only ever set here, so the next unvisited workgroup
    // lies after the last one started from: one pass, not one scan per root.
    for (int i = 0; i < count(); ++i)
    {
        // Starts are not limited to top-level workgroups. In a closed loop every member has a
        // parent, and it would be missed otherwise. A child that lies before its parent in the
        // collection is started from as well, and the parent later walks through it again.
        Workgroup* pRoot = asWorkgroup(at(i));
        if (!pRoot || pRoot->isVisited())
            continue;
        aProgress.next();
        aListRoute.append(pRoot);
        iLevel = countLevelsFrom(pRoot, &aListRoute, iLevel, aIndex, &iSteps);
        aListRoute.clear();
        // The budget is spent, and any further start would stop at its first child.
        if (iSteps > iMaxLevelCountSteps)
            break;
    }
    return iLevel;
    QM_GUARD_END(0)
}

// ---------------------------------------------------------------------------
// Top level and statistics

int WorkgroupGroup::countTopLevelWorkgroups() const
{
    return getTopLevelWorkgroupsAsList(false).count();
}

// Workgroups that name each other as parents in a closed loop all have a parent, so none of them
// is listed.
QList<Item*> WorkgroupGroup::getTopLevelWorkgroupsAsList(bool) const
{
    QList<Item*> aList;
    QM_GUARD_BEGIN
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        if (!pWorkgroup->hasParentWorkgroups())
            aList.append(pWorkgroup);
    return aList;
    QM_GUARD_END(aList)
}

// Applies the same test as getTopLevelWorkgroupsAsList, but shows its progress and builds no list.
int WorkgroupGroup::countMainWorkgroups(bool) const
{
    QM_GUARD_BEGIN
    const QList<Workgroup*> aListWorkgroups = getWorkgroupsAsArray();
    PassProgress aProgress(true, tr("Counting main workgroups..."), aListWorkgroups.count());
    int iCount = 0;
    for (Workgroup* pWorkgroup : aListWorkgroups)
    {
        aProgress.next();
        if (!pWorkgroup->hasParentWorkgroups())
            ++iCount;
    }
    return iCount;
    QM_GUARD_END(0)
}

int WorkgroupGroup::getSizeOfBiggestWorkgroup(bool) const
{
    QM_GUARD_BEGIN
    const QList<Workgroup*> aListWorkgroups = getWorkgroupsAsArray();
    PassProgress aProgress(true, tr("Getting size of biggest workgroup..."), aListWorkgroups.count());
    // Zero is also the answer when there are no workgroups.
    int iBiggest = 0;
    for (Workgroup* pWorkgroup : aListWorkgroups)
    {
        aProgress.next();
        iBiggest = qMax(iBiggest, pWorkgroup->countMembers(false));
    }
    return iBiggest;
    QM_GUARD_END(0)
}

int WorkgroupGroup::countGroupsOfThisType(int iType) const
{
    int iCount = 0;
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        if (pWorkgroup->getWorkgroupType() == iType)
            ++iCount;
    return iCount;
}

QStringList WorkgroupGroup::getWorkgroupsWithXMembersAsStringList(int iNumber, bool) const
{
    QStringList strList;
    QM_GUARD_BEGIN
    const QList<Workgroup*> aListWorkgroups = getWorkgroupsAsArray();
    PassProgress aProgress(true, tr("Searching workgroups with %L1 members...").arg(iNumber), aListWorkgroups.count());
    for (Workgroup* pWorkgroup : aListWorkgroups)
    {
        aProgress.next();
        if (pWorkgroup->countMembers(false) == iNumber)
            strList.append(pWorkgroup->getName(false, false, false));
    }
    return strList;
    QM_GUARD_END(strList)
}

QStringList WorkgroupGroup::searchIdenticalWorkgroups(bool) const
{
    QStringList strList;
    QM_GUARD_BEGIN
    const QList<Workgroup*> aList = getWorkgroupsAsArray();
    if (aList.count() < 2)
        return strList;
    PassProgress aProgress(true, tr("Searching identical workgroups..."), aList.count());
    // Each name is compared with its predecessor only, so equal names are found only where they
    // lie side by side in the collection. The pointer test keeps one workgroup held twice from
    // counting as its own namesake.
    for (int i = 1; i < aList.count(); ++i)
    {
        aProgress.next();
        const QString strName = aList.at(i)->getName(false, false, false);
        if (aList.at(i) != aList.at(i - 1) &&
            QString::compare(strName, aList.at(i - 1)->getName(false, false, false), Qt::CaseInsensitive) == 0)
            strList.append(strName);
    }
    // Three workgroups of one name yield two hits, which become one here. The comparison minds the
    // case: Team, TEAM, team leaves TEAM and team in the result.
    strList.removeDuplicates();
    return strList;
    QM_GUARD_END(strList)
}

// ---------------------------------------------------------------------------
// Names, paths and selections

QStringList WorkgroupGroup::getWorkgroupNamesAsStringList() const
{
    QStringList strList;
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        strList.append(pWorkgroup->getName(false, false, false));
    return strList;
}

QStringList WorkgroupGroup::getWorkgroupPathsAsStringList() const
{
    QStringList strList;
    QM_GUARD_BEGIN
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        strList.append(pWorkgroup->getWorkgroupPathsStringList(QList<Item*>()));
    return strList;
    QM_GUARD_END(strList)
}

// A workgroup filed under strName wins over any that matches strListNames, even if that one comes
// earlier. The second search walks the collection and takes the first match.
Workgroup* WorkgroupGroup::getWorkgroupByNames(const QString& strName, const QStringList& strListNames) const
{
    QM_GUARD_BEGIN
    if (Workgroup* pWorkgroup = asWorkgroup(getItemByKeyIgnoringCase(strName)))
        return pWorkgroup;
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        if (pWorkgroup->hasOneOfTheseNames(strListNames))
            return pWorkgroup;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// An empty type list lets every workgroup through. Otherwise the types are compared as display
// texts with their exact case, so the caller must pass the same texts that the workgroups show.
QList<Item*> WorkgroupGroup::getWorkgroupsAsList(const QStringList& strListTypes, bool bSorted) const
{
    QList<Item*> aList;
    QM_GUARD_BEGIN
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
    {
        if (!strListTypes.isEmpty() &&
            !strListTypes.contains(pWorkgroup->getWorkgroupTypeDisplayString(), Qt::CaseSensitive))
            continue;
        if (bSorted)
            insertItemSorted(pWorkgroup, &aList);
        else
            aList.append(pWorkgroup);
    }
    return aList;
    QM_GUARD_END(aList)
}

QList<Item*> WorkgroupGroup::getSelectedWorkgroupsAsList(bool bSavePositions, bool) const
{
    QList<Item*> aList;
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
    {
        if (!pWorkgroup->isSelected())
            continue;
        // The method is const for the group, yet with bSavePositions it calls savePosition on each
        // selected workgroup. Leave the flag off for a plain query.
        if (bSavePositions)
            pWorkgroup->savePosition();
        aList.append(pWorkgroup);
    }
    return aList;
}

// ---------------------------------------------------------------------------
// List fillers

template <typename Filter> void WorkgroupGroup::fillListWidget(QListWidget* pBox, bool bCheckBox, Filter&& rFilter) const
{
    // bCheckBox decides only whether a missing box is logged; either way nothing is filled.
    if (!pBox)
    {
        if (bCheckBox)
            QM_LOG_NULL(pBox);
        return;
    }
    // Holds back the box's signals until the method returns, so listeners do not react to every
    // single entry. The box is not emptied first: entries are added to those it has.
    const QSignalBlocker aBlocker(pBox);
    Functions::setAlternateBkdBrush(pBox, QBrush(aWorkgroupListAlternateColor));
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
    {
        // The filter may write its own text here; if it leaves it empty, the entry shows the
        // workgroup's name.
        QString strText;
        if (rFilter(pWorkgroup, &strText))
            appendListEntry(pBox, pWorkgroup, strText.isEmpty() ? pWorkgroup->getName(false, false, false) : strText);
    }
}

void WorkgroupGroup::addWorkgroups(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    fillListWidget(pBox, true, [](const Workgroup*, QString*) { return true; });
    QM_GUARD_END_VOID
}

void WorkgroupGroup::addWorkgroups(QComboBox* pBox) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return;
    }
    const QSignalBlocker aBlocker(pBox);
    Functions::setAlternateBkdBrush(pBox, QBrush(aWorkgroupListAlternateColor));
    // The pointer is converted to Item before it becomes void, so whoever reads the entry has to
    // cast back to Item first and only then to Workgroup. The entry does not keep the workgroup
    // alive.
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        pBox->addItem(QIcon(pWorkgroup->getPhoto(true, false, false)), pWorkgroup->getName(false, false, false),
                      QVariant::fromValue(static_cast<void*>(static_cast<Item*>(pWorkgroup))));
    QM_GUARD_END_VOID
}

void WorkgroupGroup::addMainWorkgroups(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    fillListWidget(pBox, false, [](const Workgroup* pWorkgroup, QString*) { return !pWorkgroup->hasParentWorkgroups(); });
    QM_GUARD_END_VOID
}

void WorkgroupGroup::addWorkgroupsWithAParent(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    fillListWidget(pBox, false, [](const Workgroup* pWorkgroup, QString*) { return pWorkgroup->hasParentWorkgroups(); });
    QM_GUARD_END_VOID
}

void WorkgroupGroup::addWorkgroupsWithXMembers(QListWidget* pBox, int iNumber) const
{
    QM_GUARD_BEGIN
    fillListWidget(pBox, false, [iNumber](const Workgroup* pWorkgroup, QString*) {
        return pWorkgroup->countMembers(false) == iNumber;
    });
    QM_GUARD_END_VOID
}

void WorkgroupGroup::addDirtyWorkgroups(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    fillListWidget(pBox, true, [](const Workgroup* pWorkgroup, QString* pText) {
        if (!pWorkgroup->isNew() && !pWorkgroup->isDirty() && !pWorkgroup->isDeleted())
            return false;
        // The order of the tests decides when several states apply: a workgroup both new and
        // deleted is shown as new, one both deleted and changed as deleted.
        const QString strName = pWorkgroup->getName(false, false, false);
        if (pWorkgroup->isNew())
            *pText = strName + QStringLiteral(" (new)");
        else if (pWorkgroup->isDeleted())
            *pText = strName + QStringLiteral(" (deleted)");
        else
            *pText = strName + QStringLiteral(" (changed)");
        return true;
    });
    QM_GUARD_END_VOID
}

void WorkgroupGroup::addSubWorkgroups(QListWidget* pBox, const Workgroup* pParentWorkgroup) const
{
    QM_GUARD_BEGIN
    if (!pParentWorkgroup)
    {
        QM_LOG_ERROR(QStringLiteral("pParentWorkgroup must not be NULL"));
        return;
    }
    // Fetched once before the fill; asking inside the filter would build the list again for every
    // workgroup. The filter captures it by reference, which holds because the fill ends before
    // this method does.
    const QList<Item*> aListSubWorkgroups = getSubWorkgroupsAsList(pParentWorkgroup, false, false);
    fillListWidget(pBox, false, [&aListSubWorkgroups](const Workgroup* pWorkgroup, QString*) {
        return aListSubWorkgroups.contains(const_cast<Workgroup*>(pWorkgroup));
    });
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Changes over all workgroups

bool WorkgroupGroup::removeGraphicallySelectedWorkgroupMembers(bool)
{
    QM_GUARD_BEGIN
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
    {
        // Workgroups without such members are passed over, so only the rows of changed ones are
        // updated.
        if (!pWorkgroup->areThereGraphicallySelectedMembers())
            continue;
        pWorkgroup->removeSelectedMembers();
        pWorkgroup->updateBrowserRow();
    }
    return true;
    QM_GUARD_END(false)
}

bool WorkgroupGroup::areThereGraphicallySelectedMembers() const
{
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        if (pWorkgroup->areThereGraphicallySelectedMembers())
            return true;
    return false;
}

bool WorkgroupGroup::removeItemFromWorkgroups(Item* pItem, bool)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        // No item means that there is nothing to remove, which counts as success.
        return true;
    }
    // One failed removal turns the result to false, but the remaining workgroups are still
    // handled.
    bool bResult = true;
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
    {
        // Only the workgroups that hold it: the others would log a stranger.
        if (pWorkgroup->getMembers().hasMember(pItem))
            bResult = pWorkgroup->removeMember(pItem, false) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

// The item is not looked at: every workgroup is told that its members changed, whether it holds
// the item or not.
void WorkgroupGroup::updateMemberName(Item*)
{
    QM_GUARD_BEGIN
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        pWorkgroup->membersChanged();
    QM_GUARD_END_VOID
}

void WorkgroupGroup::setMembersChanged()
{
    QM_GUARD_BEGIN
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        pWorkgroup->membersChanged();
    QM_GUARD_END_VOID
}

void WorkgroupGroup::setManagerNameChanged()
{
    QM_GUARD_BEGIN
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        pWorkgroup->managerNameChanged();
    QM_GUARD_END_VOID
}

bool WorkgroupGroup::setBkdColor(const QColor& aColor)
{
    QM_GUARD_BEGIN
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        pWorkgroup->setBkdColor(aColor);
    return true;
    QM_GUARD_END(false)
}

bool WorkgroupGroup::selectAll(bool bSelect, bool, bool)
{
    QM_GUARD_BEGIN
    for (Workgroup* pWorkgroup : getWorkgroupsAsArray())
        pWorkgroup->setSelected(bSelect, true, true, false);
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Saving

bool WorkgroupGroup::saveDirtyMembers(DBDatabase* pDBDatabase, bool bSubWorkgroupsAsMembers, bool bAllNames,
                                      const QString& strAuthor, const QString& strSourceDB, bool bAll, bool bAsNew,
                                      bool bShowProgress)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    const QString strText = tr("Saving workgroups... ");
    // Without an application window the save goes on without the wait display.
    if (pAppWin)
        pAppWin->myWait(true, strText);
    // One open table serves all the saves below. If it cannot be had, nothing is written and the
    // result is false.
    DBTable* pTable = pDBDatabase->loadWorkgroupsTable(true);
    if (!pTable)
        return false;
    const QList<Workgroup*> aListWorkgroups = getWorkgroupsAsArray();
    PassProgress aProgress(bShowProgress, strText, aListWorkgroups.count());
    bool bResult = true;
    for (Workgroup* pWorkgroup : aListWorkgroups)
    {
        // Without bAll only new or changed workgroups are written.
        if (!bAll && !pWorkgroup->isDirty() && !pWorkgroup->isNew())
            continue;
        // A workgroup without a name is left out even with bAll, and this does not count as a
        // failure.
        if (pWorkgroup->getName(false, false, false).isEmpty())
            continue;
        aProgress.nextAndBreatheWhenDue();
        // save stands before the && so that one failure does not keep the remaining workgroups
        // from being written.
        bResult = pWorkgroup->save(bSubWorkgroupsAsMembers, pDBDatabase, pTable, bAllNames, strAuthor, strSourceDB,
                                   bAsNew) &&
                  bResult;
    }
    // Reached after failed saves too, since the loop has no early exit. A return added inside the
    // loop would leave the table open.
    pDBDatabase->closeTable(pTable);
    return bResult;
    QM_GUARD_END(false)
}
