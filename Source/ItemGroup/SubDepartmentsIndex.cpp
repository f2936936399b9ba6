// The look-ups of SubDepartments while its database loads: the same
// answers as the walks over the lists, from hashes. Every hash is a filter
// only: what it offers is checked against the departments themselves, and
// where several qualify the list order decides, as the walks would.

#include "ItemGroup/SubDepartmentsIndex.h"

#include "ItemGroup/SortKeyOrder.h"

#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"

namespace
{
// Below this many entries the walks are as quick as the hashes.
const int INDEX_THRESHOLD = 32;

// Names are filed and compared through this one helper, so both sides use the same form of the
// name. Null gives an empty text, which the look-ups treat as no name.
QString nameOf(const Department* pDepartment)
{
    return pDepartment ? pDepartment->getName(false, false, false) : QString();
}

// An empty text is not filed. filedUnder offers nothing for one either, so nameless departments
// are never candidates for each other.
void fileUnder(QHash<QString, QVector<Department*>>* pHash, const QString& strText, Department* pDepartment)
{
    if (!strText.isEmpty())
        (*pHash)[SortKeyOrder::caseKey(strText)].append(pDepartment);
}

const QVector<Department*>& filedUnder(const QHash<QString, QVector<Department*>>& rHash, const QString& strText)
{
    // The function returns a reference, so the empty answer has to outlive the call. A reference
    // into the hash holds only until that hash changes or the index is dropped.
    static const QVector<Department*> aNone;
    if (strText.isEmpty())
        return aNone;
    const auto it = rHash.constFind(SortKeyOrder::caseKey(strText));
    return it == rHash.constEnd() ? aNone : it.value();
}
} // namespace

void SubDepartments::dropIndex() const
{
    pIndex.reset();
}

void SubDepartments::referenceChanged()
{
    dropIndex();
}

// Callers must not keep the pointer across a change of the lists: dropIndex frees the index, and
// so does the first call here after loading has ended. Null means that the caller has to walk the
// lists.
SubDepartments::LoadingIndex* SubDepartments::loadingIndex() const
{
    const OrganizationDB* pOrgaDB = pBelongsToDepartment ? pBelongsToDepartment->getOrgaDB() : nullptr;
    if (!pOrgaDB || !pOrgaDB->isLoading())
    {
        pIndex.reset();
        return nullptr;
    }
    if (pIndex)
        return pIndex.get();
    // Both lists count together: 20 children and 12 referencing departments reach 32 and get an
    // index, one fewer does not. The limit is tested only before building, not for an index that
    // exists.
    if (aListDepartments.size() + aListReferencing.size() < INDEX_THRESHOLD)
        return nullptr;
    // Must exist before the two loops, since indexAppended and indexReferencing do nothing without
    // it.
    pIndex.reset(new LoadingIndex);
    pIndex->aSetChildren.reserve(aListDepartments.size());
    pIndex->aHashNames.reserve(aListDepartments.size());
    for (Department* pChild : aListDepartments)
        indexAppended(pChild);
    for (Department* pReferencing : aListReferencing)
        indexReferencing(pReferencing);
    return pIndex.get();
}

void SubDepartments::indexAppended(Department* pDepartment) const
{
    // Without an index there is nothing to keep up: a later build reads the department from the
    // list. The set also stops a second filing of the same child.
    if (!pIndex || !pDepartment || pIndex->aSetChildren.contains(pDepartment))
        return;
    LoadingIndex& rIndex = *pIndex;
    rIndex.aSetChildren.insert(pDepartment);
    const QString strName = nameOf(pDepartment);
    fileUnder(&rIndex.aHashNames, strName, pDepartment);
    fileUnder(&rIndex.aHashUNIDs, pDepartment->getUNID(), pDepartment);
    // This name only ever grows. Taking a child out or renaming it could leave it too great, one
    // reason why such changes have to drop the index instead of adjusting it.
    if (strName.compare(rIndex.strGreatestName, Qt::CaseInsensitive) > 0)
        rIndex.strGreatestName = strName;
}

void SubDepartments::indexReferencing(Department* pDepartment) const
{
    if (!pIndex || !pDepartment || pIndex->aSetReferencing.contains(pDepartment))
        return;
    LoadingIndex& rIndex = *pIndex;
    rIndex.aSetReferencing.insert(pDepartment);
    // A department without a reference names nobody.
    const QString strName = pDepartment->getLeftNeighbourName();
    // A reference with both a name and an ID is filed under the name alone; findFollower still
    // tests the whole reference of what it is offered.
    if (!strName.isEmpty())
        fileUnder(&rIndex.aHashReferencedNames, strName, pDepartment);
    else if (!pDepartment->getLeftNeighbourUNID().isEmpty())
        rIndex.aListReferencingByUNIDOnly.append(pDepartment);
}

bool SubDepartments::containsChild(const Department* pDepartment) const
{
    if (const LoadingIndex* pLoadingIndex = loadingIndex())
        return pLoadingIndex->aSetChildren.contains(pDepartment);
    // The cast only satisfies the list's element type; the pointer is compared and nothing is
    // changed through it.
    return aListDepartments.contains(const_cast<Department*>(pDepartment));
}

Department* SubDepartments::findByNameOrID(const QString& strName, const QString& strID) const
{
    // Either the name or the ID is enough. An empty search text matches nothing, so a search by ID
    // alone does not hit children without a name.
    const auto isMatch = [&strName, &strID](const Department* pChild) {
        return (!strName.isEmpty() && nameOf(pChild).compare(strName, Qt::CaseInsensitive) == 0) ||
               (!strID.isEmpty() && pChild->getUNID().compare(strID, Qt::CaseInsensitive) == 0);
    };
    if (const LoadingIndex* pLoadingIndex = loadingIndex())
    {
        // List positions are looked up only once a second child qualifies, because indexOf walks
        // the list. If the name finds the child at position 3 and the ID another at position 1,
        // iFound becomes 3, then 1, and the second child is returned.
        Department* pFound = nullptr;
        int iFound = -1;
        bool bStale = false;
        for (const QVector<Department*>* pList :
             {&filedUnder(pLoadingIndex->aHashNames, strName), &filedUnder(pLoadingIndex->aHashUNIDs, strID)})
        {
            for (Department* pChild : *pList)
            {
                // A child that matches by name and by ID is offered by both lists.
                if (pChild == pFound)
                    continue;
                if (!isMatch(pChild))
                {
                    // Filed under a name or an ID it no longer has.
                    bStale = true;
                    continue;
                }
                if (!pFound)
                {
                    pFound = pChild;
                    continue;
                }
                // Two children qualify: the first in the list is the answer.
                if (iFound < 0)
                    iFound = aListDepartments.indexOf(pFound);
                const int iChild = aListDepartments.indexOf(pChild);
                if (iChild < iFound)
                {
                    pFound = pChild;
                    iFound = iChild;
                }
            }
        }
        if (!bStale)
            return pFound;
        // One outdated entry means that a child may also be missing under its new name, so the
        // whole index goes and the walk decides. pLoadingIndex dangles from here on and must not
        // be used again.
        pIndex.reset();
    }
    for (Department* pChild : aListDepartments)
        if (isMatch(pChild))
            return pChild;
    return nullptr;
}

Department* SubDepartments::findFollower(const Department* pDepartment) const
{
    if (!pDepartment)
        return nullptr;
    const LoadingIndex* pLoadingIndex = loadingIndex();
    const QString strName = nameOf(pDepartment);
    // A department without a name is named by every reference that gives
    // one: only the walk finds the first.
    if (pLoadingIndex && !strName.isEmpty())
    {
        Department* pFound = nullptr;
        int iFound = -1;
        for (const QVector<Department*>* pList :
             {&filedUnder(pLoadingIndex->aHashReferencedNames, strName), &pLoadingIndex->aListReferencingByUNIDOnly})
        {
            for (Department* pCandidate : *pList)
            {
                // Being filed under the name is not enough: the department itself confirms the
                // reference, and a department that names itself is no follower of its own.
                if (pCandidate == pDepartment || pCandidate == pFound ||
                    !pCandidate->isReferencesThisDepartmentAsLeftNeighbour(pDepartment))
                    continue;
                if (!pFound)
                {
                    pFound = pCandidate;
                    continue;
                }
                // The order of the referencing list decides here, not that of the children, as in
                // the walk below.
                if (iFound < 0)
                    iFound = aListReferencing.indexOf(pFound);
                const int iCandidate = aListReferencing.indexOf(pCandidate);
                if (iCandidate < iFound)
                {
                    pFound = pCandidate;
                    iFound = iCandidate;
                }
            }
        }
        return pFound;
    }
    for (Department* pCandidate : aListReferencing)
        if (pCandidate != pDepartment && pCandidate->isReferencesThisDepartmentAsLeftNeighbour(pDepartment))
            return pCandidate;
    return nullptr;
}

int SubDepartments::alphabeticalPosition(const Department* pNewDepartment) const
{
    const QString strNewName = nameOf(pNewDepartment);
    // No child of a greater name: the end (children mostly arrive in the
    // order of their names).
    if (const LoadingIndex* pLoadingIndex = loadingIndex())
        if (pLoadingIndex->strGreatestName.compare(strNewName, Qt::CaseInsensitive) <= 0)
            return aListDepartments.size();
    // With Audit, Legal and Sales, a new Finance goes to position 1, before Legal. If Legal names
    // Audit as its left neighbour, the pair stays together and Finance goes to position 2, before
    // Sales. Equal names are not greater, so a newcomer lands behind its namesakes.
    for (int i = 0; i < aListDepartments.size(); ++i)
    {
        const Department* pChild = aListDepartments.at(i);
        // A child and the left neighbour it names are never split.
        if (nameOf(pChild).compare(strNewName, Qt::CaseInsensitive) > 0 &&
            (i == 0 || !pChild->isReferencesThisDepartmentAsLeftNeighbour(aListDepartments.at(i - 1))))
            return i;
    }
    return aListDepartments.size();
}
