// The matrix's selected cells (the highlight marks) and the members two
// axis items have in common.

#include "Matrix/Matrix.h"

#include "Items/Group/Department.h"
#include "Items/Group/Group.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixRow.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QSet>

namespace
{
// The organisation items one axis item stands for: the item itself, a
// group's members, or what the database finds for a tag, a country or a
// language. A group is asked through its member hash; the others keep a
// list and, when they are the second of two, a set.
class MemberSet
{
public:
    // Settles once where the members come from. An item takes precedence over tag, country and
    // language, and a null cell or an unhandled item type leaves the set empty. pszName only tells
    // the log which of the two axis items was meant.
    MemberSet(const MatrixItem* pMatrixItem, OrganizationDB* pOrgaDB, const char* pszName)
    {
        if (!pMatrixItem)
            return;
        if (Item* pItem = pMatrixItem->getItem())
        {
            switch (pItem->getItemType())
            {
            case ORGA_ITEM_PERSON:
            case ORGA_ITEM_MATERIAL:
                // A person or material stands for itself, as a list of one.
                aListItems.append(pItem);
                return;
            case ORGA_ITEM_WORKGROUP:
            case ORGA_ITEM_DEPARTMENT:
            case ORGA_ITEM_ROLE:
                // Nothing is copied: size, at and contains ask the group at each call, so it must
                // stay alive and unchanged while the set is in use.
                pGroup = static_cast<const Group*>(pItem);
                return;
            default:
                QM_LOG_WARN(QStringLiteral("Unhandled %1->getItemType(): %2")
                                .arg(QLatin1String(pszName))
                                .arg(int(pItem->getItemType())));
                return;
            }
        }
        // Items and groups are settled above without the database; a tag, country or language
        // without one gives an empty set.
        if (!pOrgaDB)
            return;
        if (pMatrixItem->getTag())
            aListItems = pOrgaDB->getTaggedItemsAsList(pMatrixItem->getTag(), false);
        else if (pMatrixItem->getCountry())
            aListItems = pOrgaDB->getItemsFromThisCountry(pMatrixItem->getCountry(), false);
        else if (pMatrixItem->getLanguage())
            aListItems = pOrgaDB->getItemsSpeakingThisLanguage(pMatrixItem->getLanguage(), false, false);
    }

    int size() const { return pGroup ? pGroup->getMembers().count() : aListItems.size(); }
    Item* at(int i) const { return pGroup ? pGroup->getMembers().at(i) : aListItems.at(i); }
    // Not const, because the first question to a longer list builds the set.
    bool contains(const Item* pItem)
    {
        if (pGroup)
            return pGroup->getMembers().hasMember(pItem);
        // A short list is scanned directly. With 4 entries no set is ever built; with 500 the
        // first question hashes them all and later ones are single lookups.
        if (aListItems.size() <= 4)
            return aListItems.contains(const_cast<Item*>(pItem));
        // An empty set means not built yet. This holds because the list has at least five entries
        // here, so a built set is never empty.
        if (aSet.isEmpty())
            aSet = QSet<const Item*>(aListItems.cbegin(), aListItems.cend());
        return aSet.contains(pItem);
    }

private:
    // When this is set, aListItems stays empty and is not read.
    const Group* pGroup = nullptr;
    QList<Item*> aListItems;
    QSet<const Item*> aSet;
};

// Calls rVisit(first, second) for every member of the first set that is in
// the second, in the first set's order, while it answers true.
template <typename F>
void forEachCommonMember(MatrixItem* pItem1, MatrixItem* pItem2, OrganizationDB* pOrgaDB, F&& rVisit)
{
    if (!pItem1 || !pItem2)
        return;
    MemberSet aFirst(pItem1, pOrgaDB, "pItem1");
    MemberSet aSecond(pItem2, pOrgaDB, "pItem2");
    const int iCount = aFirst.size();
    // An empty side ends the search before any member is looked up.
    if (iCount == 0 || aSecond.size() == 0)
        return;
    for (int i = 0; i < iCount; ++i)
    {
        Item* pMember = aFirst.at(i);
        // With a first set of A, B, C and a second of C, A the visitor gets A, then C. Null
        // entries are skipped, and an entry listed twice in the first set is visited twice.
        if (pMember && aSecond.contains(pMember) && !rVisit(pMember))
            return;
    }
}
} // namespace

// ---- selection ----

bool Matrix::isCellSelected(const Cell& aCell) const
{
    QM_GUARD_BEGIN
    const MatrixItem* pMatrixItem = get(aCell);
    // A null answer from get counts as not selected.
    return pMatrixItem && pMatrixItem->isSelected();
    QM_GUARD_END(false)
}

// setSelected counts real changes only, so clearing a matrix without marks leaves the row summary
// valid.
bool Matrix::clearSelection()
{
    QM_GUARD_BEGIN
    forEachItem([](int, int, MatrixItem* pMatrixItem) { pMatrixItem->setSelected(false); });
    return true;
    QM_GUARD_END(false)
}

// Adds to the marks already there; a caller wanting only the new matches calls clearSelection
// first. The result counts matches, not changes: if 5 cells match and 2 of them were marked
// before, it returns 5 and selectionChanges grows by 3.
int Matrix::selectWhere(const std::function<bool(const MatrixItem*)>& rTest)
{
    QM_GUARD_BEGIN
    int iCount = 0;
    forEachItem([&](int, int, MatrixItem* pMatrixItem) {
        if (rTest(pMatrixItem))
        {
            pMatrixItem->setSelected(true);
            ++iCount;
        }
    });
    return iCount;
    QM_GUARD_END(0)
}

// A null person matches no cell, so the result is 0. The unnamed flag has no effect, as in the
// other select methods.
int Matrix::selectThisPerson(Person* pPerson, bool)
{
    return selectWhere([pPerson](const MatrixItem* p) { return p->containsThisPerson(pPerson); });
}

int Matrix::selectThisMaterial(Material* pMaterial, bool)
{
    return selectWhere([pMaterial](const MatrixItem* p) { return p->containsThisMaterial(pMaterial); });
}

int Matrix::selectThisDepartment(Department* pDepartment, bool, bool bAlsoMembers)
{
    return selectWhere([pDepartment, bAlsoMembers](const MatrixItem* p) {
        // The members are asked only when bAlsoMembers is set and the cell is not the department
        // itself. A department shown once with three members shown once each gives 4 with the flag
        // and 1 without.
        return p->containsThisDepartment(pDepartment) ||
               (bAlsoMembers && p->containsAMemberOfThisDepartment(pDepartment));
    });
}

int Matrix::selectThisWorkgroup(Workgroup* pWorkgroup, bool, bool bAlsoMembers)
{
    return selectWhere([pWorkgroup, bAlsoMembers](const MatrixItem* p) {
        return p->containsThisWorkgroup(pWorkgroup) || (bAlsoMembers && p->containsAMemberOfThisWorkgroup(pWorkgroup));
    });
}

int Matrix::selectThisRole(Role* pRole, bool, bool bAlsoMembers)
{
    return selectWhere([pRole, bAlsoMembers](const MatrixItem* p) {
        return p->containsThisRole(pRole) || (bAlsoMembers && p->containsAMemberOfThisRole(pRole));
    });
}

int Matrix::selectThisTag(Tag* pTag, bool, bool bAlsoTagged)
{
    return selectWhere([pTag, bAlsoTagged](const MatrixItem* p) {
        // The first test finds cells showing the tag, the second cells whose item carries it.
        return p->containsThisTag(pTag) || (bAlsoTagged && p->containsItemsTaggedWithThisTag(pTag));
    });
}

// Counts cells, not distinct objects: an item in two selected cells counts twice. Keyword and
// category cells are left out, so after selectThisTag the result can be lower than the number that
// call returned.
int Matrix::countSelectedObjects(bool) const
{
    QM_GUARD_BEGIN
    int iCount = 0;
    forEachItem([&iCount](int, int, MatrixItem* pMatrixItem) {
        if (pMatrixItem->isSelected() && !pMatrixItem->isKeywordItem() && !pMatrixItem->isCategoryItem())
            ++iCount;
    });
    return iCount;
    QM_GUARD_END(0)
}

// Goes row by row, left to right, passing over null rows and empty cells. Each row is walked to
// its own length, so cells past the column count are visited too. The visitor may change an item's
// marks, but must not destroy the row being walked.
void Matrix::forEachItem(const std::function<void(int, int, MatrixItem*)>& rVisit) const
{
    for (int iRow = 0; iRow < arrMatrixRows.size(); ++iRow)
    {
        MatrixRow* pRow = arrMatrixRows.at(iRow);
        if (!pRow)
            continue;
        for (int iColumn = 0; iColumn < pRow->size(); ++iColumn)
            if (MatrixItem* pMatrixItem = pRow->at(iColumn))
                rVisit(iRow, iColumn, pMatrixItem);
    }
}

// ---- common members ----

int Matrix::countCommonMembers(MatrixItem* pItem1, MatrixItem* pItem2, OrganizationDB* pOrgaDB) const
{
    QM_GUARD_BEGIN
    int iCount = 0;
    forEachCommonMember(pItem1, pItem2, pOrgaDB, [&iCount](Item*) {
        ++iCount;
        // Answering true keeps the walk going to the last member.
        return true;
    });
    return iCount;
    QM_GUARD_END(0)
}

// The order follows pItem1, so swapping the two items can change the order of the list. The
// pointers remain the database's objects; the caller must not delete them.
QList<Item*> Matrix::getCommonMembers(MatrixItem* pItem1, MatrixItem* pItem2, OrganizationDB* pOrgaDB) const
{
    QM_GUARD_BEGIN
    QList<Item*> aListMembers;
    forEachCommonMember(pItem1, pItem2, pOrgaDB, [&aListMembers](Item* pMember) {
        aListMembers.append(pMember);
        return true;
    });
    return aListMembers;
    QM_GUARD_END(QList<Item*>())
}
