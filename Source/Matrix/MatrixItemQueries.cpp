// A matrix cell: the members painted into it and the selection queries of
// the matrix.

#include "Matrix/MatrixItem.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

// A cell that was never painted has no lists and gets none here. The three lists are emptied
// together because one index stands for the same member in all of them.
void MatrixItem::clearMemberLists()
{
    if (!pPainted)
        return;
    pPainted->arrRects.clear();
    pPainted->strListNames.clear();
    pPainted->arrItems.clear();
}

// The first member painted into a cell makes the lists, later ones reuse them. Only the pointer of
// the member is kept, so a painted item must outlive its entry or the lists must be cleared first.
void MatrixItem::addToMemberList(const QRect& aRect, const QString& strName, Item* pMember)
{
    QM_GUARD_BEGIN
    if (!pPainted)
        pPainted.reset(new PaintedMembers);
    // The three appends belong together: getMemberName and getMember find a rectangle at index i
    // and read the name or item at the same i.
    pPainted->arrRects.append(aRect);
    pPainted->strListNames.append(strName);
    pPainted->arrItems.append(pMember);
    QM_GUARD_END_VOID
}

// The point matters only for a cell with an item. A tag cell gives its kind and path wherever the
// mouse is, and a cell with neither tag nor item gives its label.
QString MatrixItem::getMemberName(const QPoint& aPoint) const
{
    QM_GUARD_BEGIN
    if (pTag)
        return (pTag->isKeyword() ? tr("Keyword") : tr("Category")) + QStringLiteral(": ") +
               pTag->getTagPathAsString();
    if (pItem)
    {
        // Where rectangles overlap, the member added first wins. countMembers is 0 while pPainted
        // is null, so the loop never reads through the null pointer.
        for (int i = 0; i < countMembers(); ++i)
            if (pPainted->arrRects.at(i).contains(aPoint))
                return pPainted->strListNames.value(i);
        return QString();
    }
    return strLabel;
    QM_GUARD_END(QString())
}

// Takes the same first hit as getMemberName, so name and item agree for an item cell, but it does
// not look at the kind of the cell.
Item* MatrixItem::getMember(const QPoint& aPoint) const
{
    QM_GUARD_BEGIN
    for (int i = 0; i < countMembers(); ++i)
        if (pPainted->arrRects.at(i).contains(aPoint))
            return pPainted->arrItems.at(i);
    return nullptr;
    QM_GUARD_END(nullptr)
}

bool MatrixItem::containsThisPerson(const Person* pPerson) const
{
    QM_GUARD_BEGIN
    if (!pItem || !pPerson)
        return false;
    // The item type decides which relation is asked, and it is also what makes the unchecked
    // static_casts below valid: a case must keep to its own class.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return pItem == pPerson;
    case ORGA_ITEM_WORKGROUP:
        return pPerson->belongsToThisWorkgroup(static_cast<const Workgroup*>(pItem));
    case ORGA_ITEM_DEPARTMENT:
        return pPerson->getDepartments().hasMember(pItem);
    case ORGA_ITEM_ROLE:
        return pPerson->holdsRole(static_cast<const Role*>(pItem));
    case ORGA_ITEM_MATERIAL:
        return false;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_XXX: %1").arg(pItem->getItemType()));
        return false;
    }
    QM_GUARD_END(false)
}

bool MatrixItem::containsThisMaterial(const Material* pMaterial) const
{
    QM_GUARD_BEGIN
    if (!pItem || !pMaterial)
        return false;
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_MATERIAL:
        // Items are compared by address: an equal copy of the material would not match.
        return pItem == pMaterial;
    case ORGA_ITEM_WORKGROUP:
        return pMaterial->getWorkgroups().hasMember(pItem);
    case ORGA_ITEM_DEPARTMENT:
        return pMaterial->getDepartments().hasMember(pItem);
    // These types hold no material, so they answer false quietly, while a type unknown to the
    // switch is logged.
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_ROLE:
        return false;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_XXX: %1").arg(pItem->getItemType()));
        return false;
    }
    QM_GUARD_END(false)
}

bool MatrixItem::containsThisDepartment(const Department* pDepartment) const
{
    // Both null tests are needed: without them a cell that has no item would equal a null
    // department.
    return pItem && pDepartment && pItem == pDepartment;
}

bool MatrixItem::containsThisWorkgroup(const Workgroup* pWorkgroup) const
{
    return pItem && pWorkgroup && pItem == pWorkgroup;
}

bool MatrixItem::containsThisRole(const Role* pRole) const
{
    return pItem && pRole && pItem == pRole;
}

// Members of departments and workgroups are persons and material resources:
// a cell contains a member when its item is one of them.
bool MatrixItem::containsAMemberOfThisDepartment(const Department* pTargetDepartment) const
{
    QM_GUARD_BEGIN
    if (!pTargetDepartment)
    {
        QM_LOG_ERROR("pTargetDepartment is NULL");
        return false;
    }
    return pItem && pTargetDepartment->getMembers().hasMember(pItem);
    QM_GUARD_END(false)
}

bool MatrixItem::containsAMemberOfThisWorkgroup(const Workgroup* pTargetWorkgroup) const
{
    QM_GUARD_BEGIN
    if (!pTargetWorkgroup)
    {
        QM_LOG_ERROR("pTargetWorkgroup is NULL");
        return false;
    }
    return pItem && pTargetWorkgroup->getMembers().hasMember(pItem);
    QM_GUARD_END(false)
}

bool MatrixItem::containsAMemberOfThisRole(const Role* pTargetRole) const
{
    QM_GUARD_BEGIN
    if (!pTargetRole)
    {
        QM_LOG_ERROR("pTargetRole is NULL");
        return false;
    }
    // Only a person is looked up among the role's members; a cell with a material or a group ends
    // at the type test.
    return pItem && pItem->getItemType() == ORGA_ITEM_PERSON && pTargetRole->getMembers().hasMember(pItem);
    QM_GUARD_END(false)
}

bool MatrixItem::containsThisTag(const Tag* pSearchTag) const
{
    // pTag is null in a cell without a tag, so a null search tag must be refused before the
    // comparison.
    return pSearchTag && pTag == pSearchTag;
}

bool MatrixItem::containsItemsTaggedWithThisTag(Tag* pSearchTag) const
{
    QM_GUARD_BEGIN
    if (!pSearchTag)
    {
        QM_LOG_ERROR("pTag is NULL");
        return false;
    }
    return pItem && pItem->hasThisTag(pSearchTag);
    QM_GUARD_END(false)
}
