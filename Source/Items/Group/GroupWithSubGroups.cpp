/*
 * Walks the hierarchy below a workgroup or department to list its sub-groups and count members.
 * Both walks use an explicit stack and a visited set instead of recursion, and get the next level
 * from the virtual getDirectSubGroups, so a kind supplies just its own children. The visited sets
 * start with the group itself, which keeps a cycle leading back to it from listing or counting it
 * again.
 */
#include "Items/Group/GroupWithSubGroups.h"

#include "log4cxx/LogMacros.h"

#include <QSet>

GroupWithSubGroups::GroupWithSubGroups(
    const QPixmap& aPhoto, ORGA_ITEM_TYPE eItemType, const QColor& aBkdColor, const QString& strPhotoAttachmentName,
    const QColor& aFontColor, const QString& strName, OrganizationDB* pOrgaDB, const QString& strDescription,
    const QString& strComments, bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
    const QStringList& strListStandInGroups, const QString& strURL, const QString& strEMailAddress,
    const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon,
    const QList<Language*>& aListLanguages, Country* pCountry, const QString& strCompany,
    const QStringList& strListLocations, const QStringList& strListShortNames,
    const QStringList& strListTelephoneNumbers, const QString& strManagerName)
    : GroupWithManagers(aPhoto, eItemType, aBkdColor, strPhotoAttachmentName, aFontColor, strName, pOrgaDB,
                        strDescription, strComments, bCommentsRichText, bStandInsEnabled, strListStandIns,
                        strListStandInGroups, strURL, strEMailAddress, aListKeywords, aListCategories, iIcon,
                        aListLanguages, pCountry, strCompany, strListLocations, strListShortNames,
                        strListTelephoneNumbers, strManagerName)
{
}

// Delegates to the full constructor, so the kind check runs here too. The empty manager name at
// the end makes a later extractTempManager return true at once.
GroupWithSubGroups::GroupWithSubGroups(const QString& strName, ORGA_ITEM_TYPE eItemType, const QColor& aBkdColor,
                                       const QColor& aFontColor, OrganizationDB* pOrgaDB)
    : GroupWithSubGroups(QPixmap(), eItemType, aBkdColor, QString(), aFontColor, strName, pOrgaDB, QString(),
                         QString(), true, true, QStringList(), QStringList(), QString(), QString(), QList<Tag*>(),
                         QList<Tag*>(), -1, QList<Language*>(), nullptr, QString(), QStringList(), QStringList(),
                         QStringList(), QString())
{
}

GroupWithSubGroups::~GroupWithSubGroups() = default;

// An empty list makes the group a leaf: both walks below stop at it.
QList<Item*> GroupWithSubGroups::getDirectSubGroups() const
{
    return QList<Item*>();
}

QList<Item*> GroupWithSubGroups::getSubGroupTree() const
{
    // Each sub-group followed by its own sub-tree, depth first; every group
    // once, so cyclic hierarchies end at a repeat.
    QList<Item*> aListTree;
    // Starting with this group keeps it out of its own tree when a descendant names it as a child.
    QSet<const Item*> aSetVisited{this};
    QList<Item*> aListStack;
    const QList<Item*> aListDirect = getDirectSubGroups();
    // Pushed from last to first because takeLast pops the end. With children A and B, where A has
    // the child C, the stack starts as B, A; A is taken, C is pushed and taken, then B, which
    // gives A, C, B.
    for (int i = aListDirect.size() - 1; i >= 0; --i)
        aListStack.append(aListDirect.at(i));
    while (!aListStack.isEmpty())
    {
        Item* pChild = aListStack.takeLast();
        // Checked when popped, not when pushed: a shared sub-group may lie on the stack twice, and
        // the first one taken decides its place in the list.
        if (!pChild || aSetVisited.contains(pChild))
            continue;
        aSetVisited.insert(pChild);
        aListTree.append(pChild);
        // A child of another class stays in the list but is not descended into.
        if (const GroupWithSubGroups* pSubGroup = qobject_cast<const GroupWithSubGroups*>(pChild))
        {
            const QList<Item*> aListChildren = pSubGroup->getDirectSubGroups();
            for (int i = aListChildren.size() - 1; i >= 0; --i)
                aListStack.append(aListChildren.at(i));
        }
    }
    return aListTree;
}

QList<Item*> GroupWithSubGroups::getSubGroupsAsList(bool bRecursive) const
{
    QM_GUARD_BEGIN
    switch (getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        return bRecursive ? getSubGroupTree() : getDirectSubGroups();
    // bRecursive has no effect for departments: the caller gets one level and has to descend
    // itself.
    case ORGA_ITEM_DEPARTMENT:
        return getDirectSubGroups();
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
        return QList<Item*>();
    }
    QM_GUARD_END(QList<Item*>())
}

// Adds up list lengths and does not compare persons, so someone who belongs to two groups of the
// tree counts twice. With 3 members here, 2 in A, 4 in B and 1 in C below both A and B, the result
// is 10.
int GroupWithSubGroups::countMembers(bool bRecursive) const
{
    QM_GUARD_BEGIN
    int iCount = aMembers.count();
    if (!bRecursive)
        return iCount;
    // Over the direct sub-groups only, with a visited set: asking each level
    // for its whole sub-tree would count deeper levels again, and cycles
    // would never end.
    QSet<const Item*> aSetVisited{this};
    // Order does not matter for a sum, so children are pushed as they come, unlike in
    // getSubGroupTree.
    QList<const GroupWithSubGroups*> aListStack{this};
    while (!aListStack.isEmpty())
    {
        const GroupWithSubGroups* pGroup = aListStack.takeLast();
        for (Item* pChild : pGroup->getDirectSubGroups())
        {
            if (!pChild || aSetVisited.contains(pChild))
                continue;
            // Marked when first met, before its own children are read, so a group is added to the
            // sum and to the stack at most once.
            aSetVisited.insert(pChild);
            if (const GroupWithSubGroups* pSubGroup = qobject_cast<const GroupWithSubGroups*>(pChild))
            {
                iCount += pSubGroup->getMembers().count();
                aListStack.append(pSubGroup);
            }
        }
    }
    return iCount;
    QM_GUARD_END(-1)
}
