/*
 * Keeps the children of one department in their display order, in which a child may name the
 * sibling at its left or claim the first place. Placing, moving, renaming and removing all find
 * the child that follows the one concerned and re-point it, so that the chain of references stays
 * closed. While the database loads, a separate path follows the stored references and extends an
 * index instead of dropping it. Walks down the tree carry a set of visited departments, so that a
 * department that is its own ancestor cannot keep them running.
 */
#include "ItemGroup/SubDepartments.h"

#include "ItemGroup/SubDepartmentsIndex.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace
{
// A null department gives an empty name, so callers can build references and log texts without a
// check of their own.
QString nameOf(const Department* pDepartment)
{
    return pDepartment ? pDepartment->getName(false, false, false) : QString();
}
} // namespace

SubDepartments::SubDepartments(Department* pOwnerDepartment) : pBelongsToDepartment(pOwnerDepartment)
{
}

SubDepartments::~SubDepartments()
{
    Department::layoutInputChanged();
    // Only the pointers go; the departments themselves stay alive. Deleting them is the task of
    // deleteDepartments.
    aListDepartments.clear();
    aListReferencing.clear();
}

bool SubDepartments::contains(const Department* pDepartment) const
{
    return containsChild(pDepartment);
}

// Takes the department out without re-pointing the child that names it; remove is the way that
// closes the gap. The pointer is only compared here, not followed.
void SubDepartments::forget(Department* pDepartment)
{
    dropIndex();
    takeOut(pDepartment);
    aListReferencing.removeAll(pDepartment);
}

// Answers the position the department had, or -1 when it was not a child; remove needs it to find
// the sibling at the left afterwards. The list of referencing children is not touched, so each
// caller decides whether the entry there goes too.
int SubDepartments::takeOut(Department* pDepartment)
{
    Department::layoutInputChanged();
    dropIndex();
    const int iPosition = aListDepartments.indexOf(pDepartment);
    if (iPosition >= 0)
        aListDepartments.removeAt(iPosition);
    // The first-place pointer must not outlive the membership, or the next claim to the first
    // place would re-point a department that is no longer a child.
    if (pLeftmost == pDepartment)
        pLeftmost = nullptr;
    return iPosition;
}

// Counts nested moves. With 3 children and 2 referencing entries the limit is 3 + 2 + 8 = 13, so
// the fourteenth nested move is refused. On success the caller owes a call of leaveMove; on
// refusal the depth is already taken back, and the caller must return without one.
bool SubDepartments::enterMove()
{
    // Every move places one department; a chain of moves longer than the
    // list can only come from references that name each other in a loop.
    ++iMoveDepth;
    if (iMoveDepth > aListDepartments.size() + aListReferencing.size() + 8)
    {
        --iMoveDepth;
        QM_LOG_WARN(QStringLiteral("The left-neighbour references below '") +
                    (pBelongsToDepartment ? pBelongsToDepartment->getNameAndPath() : QString()) +
                    QStringLiteral("' form a loop; the order is left as it is."));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Placing

bool SubDepartments::insert(Department* pNewDepartment)
{
    // Tries the places in a fixed order: the front for a claim to the first place, right behind
    // the named neighbour, right before a child that names the new department, before the first
    // child with a greater name, and at last the end.
    QM_GUARD_BEGIN
    Department::layoutInputChanged();
    if (!pNewDepartment)
    {
        QM_WARN_NULL(pNewDepartment);
        return false;
    }
    if (pNewDepartment == pBelongsToDepartment)
    {
        QM_LOG_WARN("pNewDepartment == pBelongsToDepartment");
        return false;
    }
    if (!enterMove())
        return false;
    // The destructor gives the depth back on every way out from here, including the returns out of
    // nested calls.
    struct Leave
    {
        SubDepartments* p;
        ~Leave() { p->leaveMove(); }
    } aLeave{this};

    if (pBelongsToDepartment && pBelongsToDepartment->isStaffPosition())
    {
        // A department with sub-departments is never a staff position.
        pBelongsToDepartment->setStaffPosition(false);
        pBelongsToDepartment->setDirty();
    }

    // This branch stands before dropIndex on purpose: loading extends the index with each arrival,
    // and dropping it first would lose that work for every child.
    if (pBelongsToDepartment && pBelongsToDepartment->getOrgaDB() &&
        pBelongsToDepartment->getOrgaDB()->isLoading())
        return placeWhileLoading(pNewDepartment);
    dropIndex();

    const bool bHasReference = pNewDepartment->hasALeftNeighbourReference();
    if (bHasReference)
    {
        bHasReferences = true;
        aListReferencing.append(pNewDepartment);

        // A child that is already listed keeps its place; only its reference has been recorded.
        if (aListDepartments.contains(pNewDepartment))
            return true;

        if (pNewDepartment->isLeftmostReference())
        {
            aListDepartments.prepend(pNewDepartment);
            bool bResult = true;
            if (Department* pOtherLeftmost = getDepartmentWithLeftmostFlag(pNewDepartment))
            {
                // The earlier first one now follows the new one.
                pOtherLeftmost->setLeftNeighbourAttributes(nameOf(pNewDepartment), pNewDepartment->getUNID());
            }
            else if (Department* pFollower = getChildConnectedToThisChild(pNewDepartment))
            {
                bResult = pFollower->setLeftNeighbourPtr(pBelongsToDepartment, pNewDepartment);
            }
            // Set last, because getDepartmentWithLeftmostFlag above must still see the former
            // holder of the first place in order to re-point it.
            pLeftmost = pNewDepartment;
            return bResult;
        }

        Department* pNeighbour = getDepartmentByNameOrID(pNewDepartment->getLeftNeighbourName(),
                                                         pNewDepartment->getLeftNeighbourUNID());
        // A reference to itself cannot place a department; it falls back
        // to the places of a department without a reachable neighbour.
        if (pNeighbour && pNeighbour != pNewDepartment)
            return insertBehind(pNewDepartment, pNeighbour);
    }

    // The flag spares lists whose children brought no reference the search for a follower.
    if (bHasReferences)
    {
        if (aListDepartments.contains(pNewDepartment))
            return true;
        for (int i = 0; i < aListDepartments.size(); ++i)
        {
            // This child arrived before the sibling it names. Inserting at its index pushes it one
            // to the right, so the two end up side by side.
            if (aListDepartments.at(i)->isReferencesThisDepartmentAsLeftNeighbour(pNewDepartment))
            {
                aListDepartments.insert(i, pNewDepartment);
                return true;
            }
        }
    }

    // Places by name, ignoring case. With the children Accounting and Sales, where Sales names
    // Accounting, a new Legal may not go between them although Sales is the greater name; the loop
    // runs out and the order becomes Accounting, Sales, Legal.
    const QString strNewName = nameOf(pNewDepartment);
    for (int i = 0; i < aListDepartments.size(); ++i)
    {
        Department* pChild = aListDepartments.at(i);
        if (pChild == pNewDepartment)
            return true;
        // A child and the left neighbour it names are never split.
        if (nameOf(pChild).compare(strNewName, Qt::CaseInsensitive) > 0 &&
            (i == 0 || !pChild->isReferencesThisDepartmentAsLeftNeighbour(aListDepartments.at(i - 1))))
        {
            aListDepartments.insert(i, pNewDepartment);
            return true;
        }
    }
    aListDepartments.append(pNewDepartment);
    return true;
    QM_GUARD_END(false)
}

bool SubDepartments::placeWhileLoading(Department* pNewDepartment)
{
    Department::layoutInputChanged();
    // While a database loads, the references are data: they are not
    // re-pointed, only followed. Every child stands right after the sibling
    // it names, and pulls the run of siblings that follow it behind itself,
    // so that once all have arrived the order is the stored chain, whatever
    // order they arrived in.
    const bool bHasReference = pNewDepartment->hasALeftNeighbourReference();
    // The reference is recorded even when the department turns out below to be listed already.
    if (bHasReference)
    {
        bHasReferences = true;
        aListReferencing.append(pNewDepartment);
        indexReferencing(pNewDepartment);
    }
    if (containsChild(pNewDepartment))
        return true;

    // Tells the later steps whether a place has been found. The rules are tried in the same order
    // as in insert, and each insertion is followed by indexAppended so that the next arrival can
    // be looked up.
    bool bPlaced = false;
    if (bHasReference && pNewDepartment->isLeftmostReference())
    {
        aListDepartments.prepend(pNewDepartment);
        indexAppended(pNewDepartment);
        // The one case in which placing during a load rewrites a reference: when two children
        // claim the first place, the later arrival gets it and the earlier one is made to follow
        // it.
        if (Department* pOtherLeftmost = getDepartmentWithLeftmostFlag(pNewDepartment))
            pOtherLeftmost->setLeftNeighbourAttributes(nameOf(pNewDepartment), pNewDepartment->getUNID());
        pLeftmost = pNewDepartment;
        bPlaced = true;
    }
    else if (bHasReference)
    {
        Department* pNeighbour = findByNameOrID(pNewDepartment->getLeftNeighbourName(),
                                                pNewDepartment->getLeftNeighbourUNID());
        if (pNeighbour && pNeighbour != pNewDepartment)
        {
            // Mostly the neighbour is the last child: siblings arrive in
            // the order of their names, which is the order stored.
            const int iNeighbour = aListDepartments.last() == pNeighbour ? aListDepartments.size() - 1
                                                                          : aListDepartments.indexOf(pNeighbour);
            aListDepartments.insert(iNeighbour + 1, pNewDepartment);
            indexAppended(pNewDepartment);
            bPlaced = true;
        }
    }
    // Looked up even when the place is already settled, because the follower may stand elsewhere
    // and has to be pulled over below.
    Department* pFollower = findFollower(pNewDepartment);
    if (!bPlaced && pFollower)
    {
        const int iFollower = aListDepartments.indexOf(pFollower);
        if (iFollower >= 0)
        {
            aListDepartments.insert(iFollower, pNewDepartment);
            indexAppended(pNewDepartment);
            bPlaced = true;
        }
    }
    if (!bPlaced)
    {
        aListDepartments.insert(alphabeticalPosition(pNewDepartment), pNewDepartment);
        indexAppended(pNewDepartment);
    }

    // Pull the run that follows this department behind it.
    if (pFollower && pFollower != pNewDepartment)
    {
        // Example: in A, X, C, D the child C names B and D names C. B arrives naming A, which
        // gives A, B, X, C, D. The follower C stands at 3 instead of 2, so the run C, D is taken
        // out and put back behind B: A, B, C, D, X.
        const int iStart = aListDepartments.indexOf(pFollower);
        const int iOwn = aListDepartments.indexOf(pNewDepartment);
        if (iStart >= 0 && iStart != iOwn + 1)
        {
            QList<Department*> aListRun{pFollower};
            for (int i = iStart + 1; i < aListDepartments.size(); ++i)
            {
                Department* pNext = aListDepartments.at(i);
                // The run ends at the first child that does not name the one before it. The new
                // department must never join it: it would be taken out with the run, and the
                // position searched for below would be lost.
                if (pNext == pNewDepartment || aListRun.contains(pNext) ||
                    !pNext->isReferencesThisDepartmentAsLeftNeighbour(aListRun.last()))
                    break;
                aListRun.append(pNext);
            }
            for (Department* pMoved : aListRun)
                aListDepartments.removeOne(pMoved);
            // Computed after the removal, since a run that stood before the new department has
            // shifted it to the left.
            const int iInsertAt = aListDepartments.indexOf(pNewDepartment) + 1;
            for (int i = 0; i < aListRun.size(); ++i)
                aListDepartments.insert(iInsertAt + i, aListRun.at(i));
        }
    }
    return true;
}

// Puts the department right of the given neighbour, wherever it stood before, and then hands the
// neighbour's former follower on to it. Without a usable neighbour, or with one that is not a
// child here, the choice of the place goes to insert.
bool SubDepartments::insertBehind(Department* pNewDepartment, Department* pLeftNeighbour)
{
    QM_GUARD_BEGIN
    Department::layoutInputChanged();
    dropIndex();
    if (!pNewDepartment)
    {
        QM_WARN_NULL(pNewDepartment);
        return false;
    }
    if (!pLeftNeighbour || pLeftNeighbour == pNewDepartment)
        return insert(pNewDepartment);
    if (pNewDepartment == pBelongsToDepartment)
    {
        QM_LOG_WARN("pNewDepartment == pBelongsToDepartment");
        return false;
    }
    if (!enterMove())
        return false;
    struct Leave
    {
        SubDepartments* p;
        ~Leave() { p->leaveMove(); }
    } aLeave{this};

    if (pNewDepartment->hasALeftNeighbourReference())
        bHasReferences = true;
    // Comes before the neighbour's index is read, because taking out an earlier child shifts it.
    // Moving A behind C in A, B, C leaves B, C with C at 1, so A goes in at 2.
    takeOut(pNewDepartment);

    const int iNeighbour = aListDepartments.indexOf(pLeftNeighbour);
    if (iNeighbour < 0)
        return insert(pNewDepartment);
    aListDepartments.insert(iNeighbour + 1, pNewDepartment);
    aListReferencing.append(pNewDepartment);

    // Looked up only now: when the new department is the first that names
    // the neighbour, nothing more moves.
    bool bResult = true;
    Department* pFollower = getChildConnectedToThisChild(pLeftNeighbour);
    if (pFollower && pFollower != pNewDepartment)
        bResult = pFollower->setLeftNeighbourPtr(pBelongsToDepartment, pNewDepartment) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Moves a child behind its new left neighbour in three steps: the gap at the old place is closed,
// the child is entered at the new place, and the children that stood or belonged there are made to
// follow it. A null department counts as done; a department named as its own neighbour is refused.
bool SubDepartments::leftNeighbourChanged(Department* pDepartment, Department* pNewLeftNeighbour)
{
    QM_GUARD_BEGIN
    Department::layoutInputChanged();
    dropIndex();
    if (!pDepartment)
        return true;
    if (pDepartment == pNewLeftNeighbour)
        return false;
    if (!enterMove())
        return false;
    struct Leave
    {
        SubDepartments* p;
        ~Leave() { p->leaveMove(); }
    } aLeave{this};

    // Both followers and the old left sibling are read before anything moves; after takeOut the
    // old position could no longer be found.
    Department* pOldFollower = getChildConnectedToThisChild(pDepartment);
    const int iOldPosition = aListDepartments.indexOf(pDepartment);
    Department* pOldLeft = iOldPosition > 0 ? aListDepartments.at(iOldPosition - 1) : nullptr;
    Department* pNewLeftFollower = pNewLeftNeighbour ? getChildConnectedToThisChild(pNewLeftNeighbour) : nullptr;

    takeOut(pDepartment);
    aListReferencing.removeOne(pDepartment);

    // Close the gap at the old place.
    if (pOldFollower)
    {
        if (pOldLeft)
        {
            // With A, B, C, where C names B, moving B away makes C name A.
            pOldFollower->setLeftNeighbourAttributes(nameOf(pOldLeft), pOldLeft->getUNID());
        }
        else
        {
            // Nothing stood at the left, so the follower inherits the first place: it gets the
            // marker as its neighbour's name and an empty ID.
            pOldFollower->setLeftNeighbourAttributes(Department::leftmostMarker(), QString());
            if (Department* pOtherLeftmost = getDepartmentWithLeftmostFlag(pOldFollower))
                pOtherLeftmost->setLeftNeighbourAttributes(nameOf(pOldFollower), pOldFollower->getUNID());
            // Only one child may carry the first place, or a reload would
            // order them by arrival.
            if (!aListDepartments.isEmpty() && aListDepartments.first() == pOldFollower)
                pLeftmost = pOldFollower;
        }
    }

    bool bResult = true;
    const int iNeighbour = pNewLeftNeighbour ? aListDepartments.indexOf(pNewLeftNeighbour) : -1;
    // A missing neighbour, or one that is not a child here, gives -1. insert then finds the place
    // from the department's own reference or its name.
    if (iNeighbour < 0)
        return insert(pDepartment);

    // value() answers null behind the last child, where at() would be out of range.
    Department* pRightOfNeighbour = aListDepartments.value(iNeighbour + 1, nullptr);
    aListDepartments.insert(iNeighbour + 1, pDepartment);
    aListReferencing.append(pDepartment);
    if (pRightOfNeighbour)
    {
        Department* pFound = getDepartmentByNameOrID(nameOf(pRightOfNeighbour), pRightOfNeighbour->getUNID());
        // From here on the child at the right carries a reference, even if it owed its place only
        // to its name before.
        if (pFound && pFound != pDepartment)
            pRightOfNeighbour->setLeftNeighbourAttributes(nameOf(pDepartment), pDepartment->getUNID());
    }

    if (pNewLeftFollower && pNewLeftFollower != pDepartment)
    {
        pNewLeftFollower->setLeftNeighbourAttributes(nameOf(pDepartment), pDepartment->getUNID());
        // The child that named the new neighbour moves along behind this one, and its own follower
        // may move in turn. Each step passes enterMove, which ends a chain that loops and makes
        // the result false.
        bResult = leftNeighbourChanged(pNewLeftFollower, pDepartment) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool SubDepartments::remove(Department* pDepartment)
{
    QM_GUARD_BEGIN
    Department::layoutInputChanged();
    dropIndex();
    if (!pDepartment)
    {
        QM_LOG_WARN("pDepartment is NULL");
        return false;
    }
    // A department that is not in the list (a clipboard copy still carries
    // its source's parent) has no follower here: the child that names a
    // department of the same name as its left neighbour must not be moved.
    if (!aListDepartments.contains(pDepartment) && !aListReferencing.contains(pDepartment))
        return true;
    Department* pFollower = getChildConnectedToThisChild(pDepartment);
    const int iPosition = takeOut(pDepartment);
    // All entries must go, not just one: insert records a referencing child and insertBehind,
    // called from it, records it again.
    aListReferencing.removeAll(pDepartment);
    if (!pFollower)
        return true;

    Department* pNewLeft = nullptr;
    // Removing C from A, B, C, D gives position 2, so B at index 1 becomes the left neighbour of
    // the follower D. At position 0, or at -1 for a department known only by its reference, the
    // follower gets no left neighbour.
    if (iPosition > 0)
    {
        Department* pCandidate = aListDepartments.value(iPosition - 1, nullptr);
        // The follower may itself stand at the left of the gap; it must not become its own
        // neighbour.
        if (pCandidate != pFollower)
            pNewLeft = pCandidate;
    }
    return pFollower->setLeftNeighbourPtr(pBelongsToDepartment, pNewLeft);
    QM_GUARD_END(false)
}

// Empties the list without deleting a child. The children keep their neighbour references unless
// bResetReferences is set.
bool SubDepartments::clear(bool bResetReferences)
{
    QM_GUARD_BEGIN
    Department::layoutInputChanged();
    dropIndex();
    if (bResetReferences)
    {
        // The loop runs over a copy, so it stays valid even if a child's change reaches back into
        // this list.
        const QList<Department*> aListChildren = aListDepartments;
        for (Department* pChild : aListChildren)
            pChild->setLeftNeighbourAttributes(QString(), QString());
    }
    aListDepartments.clear();
    aListReferencing.clear();
    pLeftmost = nullptr;
    return true;
    QM_GUARD_END(false)
}

bool SubDepartments::deleteDepartments()
{
    QM_GUARD_BEGIN
    Department::layoutInputChanged();
    dropIndex();
    bool bResult = true;
    // Each deletion takes its department out of this list.
    const QList<Department*> aListChildren = aListDepartments;
    // doDelete stands left of the && so that it runs for each child even after a failure; the
    // other way round, the first false would skip the rest.
    for (Department* pChild : aListChildren)
        bResult = pChild->doDelete() && bResult;
    // Emptied whatever the result, so a child whose deletion failed is not listed here afterwards
    // either.
    aListDepartments.clear();
    aListReferencing.clear();
    pLeftmost = nullptr;
    return bResult;
    QM_GUARD_END(false)
}

bool SubDepartments::departmentNameChanged(Department* pDepartment, const QString& strOldName,
                                           const QString& strNewName)
{
    QM_GUARD_BEGIN
    dropIndex();
    if (!pDepartment)
    {
        // Without a pointer the child is searched for under the old name first and then under the
        // new one, since it may already carry that.
        pDepartment = getDepartmentByNameOrID(strOldName, QString());
        if (!pDepartment)
            pDepartment = getDepartmentByNameOrID(strNewName, QString());
        if (!pDepartment)
            return false;
    }
    // Taken out and placed anew, because a child without a reachable neighbour stands where its
    // name puts it.
    takeOut(pDepartment);
    bool bResult = insert(pDepartment);

    // The children that hang on the renamed one are then drawn along one by one: its follower
    // moves behind it, that one's follower behind the follower, and so on. The set holds the
    // renamed child from the start, so a chain leading back to it ends as well.
    QSet<Department*> aSetVisited{pDepartment};
    Department* pCurrent = pDepartment;
    while (Department* pFollower = getChildConnectedToThisChild(pCurrent))
    {
        if (aSetVisited.contains(pFollower))
        {
            QM_LOG_WARN(QStringLiteral("The left-neighbour references of '") + nameOf(pFollower) +
                        QStringLiteral("' and its siblings form a loop; the walk stops there."));
            break;
        }
        aSetVisited.insert(pFollower);
        bResult = leftNeighbourChanged(pFollower, pCurrent) && bResult;
        pCurrent = pFollower;
    }
    return bResult;
    QM_GUARD_END(false)
}

// Without the owner's old key an empty one is passed on. The owner starts out as visited, so a
// loop in the tree stops when it comes back to it.
bool SubDepartments::departmentPathChanged(bool bMembersDirty, OrganizationDB* pOrgaDB)
{
    QSet<const Department*> aSetVisited{pBelongsToDepartment};
    return pathChanged(bMembersDirty, pOrgaDB, QString(), &aSetVisited);
}

bool SubDepartments::departmentPathChanged(bool bMembersDirty, OrganizationDB* pOrgaDB,
                                           const QString& strOwnerOldKey)
{
    QSet<const Department*> aSetVisited{pBelongsToDepartment};
    return pathChanged(bMembersDirty, pOrgaDB, strOwnerOldKey, &aSetVisited);
}

// Marks all departments below the owner as changed and has each re-filed under its new path. If
// the owner was filed under "Sales" and the delimiter is a backslash, its child "North" was filed
// under "Sales\North"; that key serves as the owner's old key one level down. An empty key stays
// empty all the way down.
bool SubDepartments::pathChanged(bool bMembersDirty, OrganizationDB* pOrgaDB, const QString& strOwnerOldKey,
                                 QSet<const Department*>* pVisited)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    const QChar cDelimiter = pOrgaDB ? pOrgaDB->getDepartmentPathDelimiter() : QLatin1Char('\\');
    const QList<Department*> aListChildren = aListDepartments;
    for (Department* pChild : aListChildren)
    {
        if (pChild == pBelongsToDepartment)
        {
            QM_LOG_WARN("pDepartment == pBelongsToDepartment");
            continue;
        }
        if (pVisited->contains(pChild))
        {
            QM_LOG_WARN(QStringLiteral("The department '") + nameOf(pChild) +
                        QStringLiteral("' is its own ancestor; the walk down the tree stops there."));
            continue;
        }
        pVisited->insert(pChild);
        pChild->setDirty();
        // The key the child was filed under, when the owner's old key is
        // known; otherwise the collection searches for the child itself.
        const QString strChildOldKey =
            strOwnerOldKey.isEmpty() ? QString() : strOwnerOldKey + cDelimiter + nameOf(pChild);
        // Re-filing needs the database; without one, the departments are still marked and the walk
        // still goes down.
        if (pOrgaDB)
            bResult = pChild->sortKeyChanged(QString(), strChildOldKey) && bResult;
        bResult = pChild->getSubDepartments().pathChanged(bMembersDirty, pOrgaDB, strChildOldKey, pVisited) &&
                  bResult;
        if (bMembersDirty)
            pChild->getMembers().setAllItemsDirty();
    }
    return bResult;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Queries

Department* SubDepartments::getDepartmentByNameOrID(const QString& strName, const QString& strID) const
{
    // One of the two is enough for a search. With both empty there is nothing to look for, which
    // is logged as an error before the lookup is reached.
    QM_GUARD_BEGIN
    if (strName.isEmpty() && strID.isEmpty())
    {
        QM_LOG_ERROR("strName and strID are empty");
        return nullptr;
    }
    return findByNameOrID(strName, strID);
    QM_GUARD_END(nullptr)
}

// Asks whether the given department names the child at this position as its left neighbour. Valid
// positions run from 0 to the number of children less one; anything else is logged and answered
// with false.
bool SubDepartments::hasDepartmentLinkToDepartmentAtPos(const Department* pDepartment, int iPosition) const
{
    QM_GUARD_BEGIN
    if (iPosition < 0 || iPosition >= aListDepartments.size())
    {
        QM_LOG_WARN("Out of range");
        return false;
    }
    return pDepartment && pDepartment->isReferencesThisDepartmentAsLeftNeighbour(aListDepartments.at(iPosition));
    QM_GUARD_END(false)
}

Department* SubDepartments::getChildConnectedToThisChild(const Department* pDepartment) const
{
    QM_GUARD_BEGIN
    return findFollower(pDepartment);
    QM_GUARD_END(nullptr)
}

// Answers the holder of the first place unless it is the given department itself, so a result is
// always a rival that has to give way.
Department* SubDepartments::getDepartmentWithLeftmostFlag(const Department* pDepartment) const
{
    return pLeftmost == pDepartment ? nullptr : pLeftmost;
}

int SubDepartments::count(bool bRecursive) const
{
    QM_GUARD_BEGIN
    if (!bRecursive)
        return aListDepartments.size();
    // With the owner already in the set, a loop in the tree does not count it among its own
    // descendants.
    QSet<const Department*> aSetVisited{pBelongsToDepartment};
    return countRecursive(&aSetVisited);
    QM_GUARD_END(0)
}

int SubDepartments::countRecursive(QSet<const Department*>* pVisited) const
{
    int iCount = 0;
    for (const Department* pChild : aListDepartments)
    {
        if (pVisited->contains(pChild))
        {
            QM_LOG_WARN(QStringLiteral("The department '") + nameOf(pChild) +
                        QStringLiteral("' is its own ancestor; it is counted once."));
            continue;
        }
        pVisited->insert(pChild);
        // Each child counts one plus what lies below it: two children, one of them with three of
        // its own, give (1 + 3) + (1 + 0) = 5.
        iCount += 1 + pChild->getSubDepartments().countRecursive(pVisited);
    }
    return iCount;
}

int SubDepartments::countStaffSubDepartments() const
{
    int iCount = 0;
    for (const Department* pChild : aListDepartments)
        if (pChild->isStaffPosition())
            ++iCount;
    return iCount;
}

int SubDepartments::countNonStaffSubDepartments() const
{
    // Taken as the remainder, so the two counts always add up to the number of children.
    return aListDepartments.size() - countStaffSubDepartments();
}

QList<Department*> SubDepartments::getStaffDepartmentsAsList() const
{
    QList<Department*> aList;
    for (Department* pChild : aListDepartments)
        if (pChild->isStaffPosition())
            aList.append(pChild);
    return aList;
}

QStringList SubDepartments::getDepartmentNames() const
{
    QM_GUARD_BEGIN
    QStringList strList;
    for (const Department* pChild : aListDepartments)
    {
        const QString strName = nameOf(pChild);
        // The comparison respects case, so "Sales" and "SALES" both stay, while a second "Sales"
        // is left out. The names keep the order of the children.
        if (!strList.contains(strName, Qt::CaseSensitive))
            strList.append(strName);
    }
    return strList;
    QM_GUARD_END(QStringList())
}

bool SubDepartments::addDepartments(QListWidget* pListWidget) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_NULL(pListWidget);
        return false;
    }
    // Keeps the widget's listeners from being called for every row; the former state returns when
    // the method ends. Rows already in the widget stay, as the new ones are appended.
    const QSignalBlocker aBlocker(pListWidget);
    for (Department* pChild : aListDepartments)
    {
        QString strText = pChild->getNameAndPath();
        if (pChild->isStaffPosition())
            strText += tr(" (staff position)");
        QListWidgetItem* pEntry = new QListWidgetItem(strText, pListWidget);
        const QPixmap aPhoto = pChild->getPhoto(false, false, false);
        if (!aPhoto.isNull())
            pEntry->setIcon(QIcon(aPhoto));
        // Cast to Item first, because a void pointer forgets its type: whoever reads the entry
        // must cast back to exactly Item.
        pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(static_cast<Item*>(pChild))));
    }
    return true;
    QM_GUARD_END(false)
}

// An empty list counts as fully selected.
bool SubDepartments::areAllMembersSelected(bool bRecursive) const
{
    QM_GUARD_BEGIN
    if (!bRecursive)
    {
        for (const Department* pChild : aListDepartments)
            if (!pChild->isSelected())
                return false;
        return true;
    }
    QSet<const Department*> aSetVisited{pBelongsToDepartment};
    return areAllMembersSelectedRecursive(&aSetVisited);
    QM_GUARD_END(false)
}

bool SubDepartments::areAllMembersSelectedRecursive(QSet<const Department*>* pVisited) const
{
    for (const Department* pChild : aListDepartments)
    {
        // A department met again has already been judged, so passing over it cannot hide an
        // unselected one.
        if (pVisited->contains(pChild))
            continue;
        pVisited->insert(pChild);
        if (!pChild->isSelected() || !pChild->getSubDepartments().areAllMembersSelectedRecursive(pVisited))
            return false;
    }
    return true;
}

// Looks just one level down and stops at the first child that has children of its own.
bool SubDepartments::isThereADepartmentWithASubDepartment() const
{
    for (const Department* pChild : aListDepartments)
        if (!pChild->getSubDepartments().isEmpty())
            return true;
    return false;
}
