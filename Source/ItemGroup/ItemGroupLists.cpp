// The list fillers of a collection (each entry carries its item under the
// first user role), the tagging of the selected members, and the lists
// that need to know a person's own data.

#include "ItemGroup/ItemGroup.h"

#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "ItemGroup/RoleMemberships.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QBrush>
#include <QComboBox>
#include <QListWidget>

namespace
{
// Fifteen blanks behind each name: the historical width of the list entries.
const QString strListEntryPadding = QString(15, QLatin1Char(' '));

// Expects a non-null item, so the fillers test rEntry.pItem before they call it. The new entry has
// no parent until addItem hands it to the widget, which then owns and deletes it; the item itself
// is only pointed to.
void appendEntry(QListWidget* pListWidget, Item* pItem, const QString& strText)
{
    QListWidgetItem* pEntry = new QListWidgetItem(QIcon(pItem->getPhoto(true, false, false)), strText);
    // The pointer is stored as an Item* turned into void*, so a reader must take out void* and
    // cast it back to Item*, as selectMembers does. Casting straight to a derived class would skip
    // that round trip.
    pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pItem)));
    pListWidget->addItem(pEntry);
}
} // namespace

void ItemGroup::appendListEntry(QListWidget* pListWidget, Item* pItem, const QString& strText)
{
    appendEntry(pListWidget, pItem, strText);
}

// Appends behind whatever the widget already shows, since nothing is cleared here; a caller that
// refills a list empties it first. An empty collection still gives true, and false for a null
// widget comes with a warning.
bool ItemGroup::addItemsToListWidget(QListWidget* pListWidget) const
{
    if (!pListWidget)
    {
        QM_WARN_NULL(pListWidget);
        return false;
    }
    // Silences the widget until the function is left by any path, so its listeners do not run once
    // per entry; a caller that needs them to react must trigger that itself.
    const QSignalBlocker aBlocker(pListWidget);
    QM_GUARD_BEGIN
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem)
            appendEntry(pListWidget, rEntry.pItem, getItemName(rEntry.pItem, true, true) + strListEntryPadding);
        return true;
    });
    return true;
    QM_GUARD_END(false)
}

// Takes the materials only, in collection order, under their plain names without the padding used
// for mixed lists.
bool ItemGroup::addMaterialsToListWidget(QListWidget* pListWidget) const
{
    if (!pListWidget)
    {
        QM_WARN_NULL(pListWidget);
        return false;
    }
    const QSignalBlocker aBlocker(pListWidget);
    QM_GUARD_BEGIN
    Functions::setAlternateBkdBrush(pListWidget, QBrush(QColor(255, 198, 121)));
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->getItemType() == ORGA_ITEM_MATERIAL)
            appendEntry(pListWidget, rEntry.pItem, rEntry.pItem->getName(false, false, false));
        return true;
    });
    return true;
    QM_GUARD_END(false)
}

// Shared by both person fillers. pFirstPerson heads the list whether or not it is a member, and
// the walk passes over it so that it is not shown twice: members A, B, C with B as first person
// give B, A, C. With null, the persons simply come in collection order.
bool ItemGroup::fillPersonsListWidget(QListWidget* pListWidget, Person* pFirstPerson) const
{
    if (!pListWidget)
    {
        QM_WARN_NULL(pListWidget);
        return false;
    }
    const QSignalBlocker aBlocker(pListWidget);
    QM_GUARD_BEGIN
    Functions::setAlternateBkdBrush(pListWidget, QBrush(QColor(216, 255, 217)));
    if (pFirstPerson)
        appendEntry(pListWidget, pFirstPerson, pFirstPerson->getDisplayName());
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem != pFirstPerson && rEntry.pItem->getItemType() == ORGA_ITEM_PERSON)
        {
            // The cast gives null if an item reports the person type but is no Person object; the
            // display name is then asked of the item itself.
            const Person* pPerson = qobject_cast<const Person*>(rEntry.pItem);
            appendEntry(pListWidget, rEntry.pItem,
                        pPerson ? pPerson->getDisplayName() : rEntry.pItem->getDisplayName());
        }
        return true;
    });
    return true;
    QM_GUARD_END(false)
}

bool ItemGroup::addPersonsToListWidget(QListWidget* pListWidget, Person* pFirstPerson) const
{
    return fillPersonsListWidget(pListWidget, pFirstPerson);
}

// Gives the same list as addPersonsToListWidget: persons only, members of other kinds are left
// out.
bool ItemGroup::addMembersToListWidget(QListWidget* pListWidget, Person* pFirstPerson) const
{
    return fillPersonsListWidget(pListWidget, pFirstPerson);
}

// As signals are blocked, the first entry put into an empty combo box becomes the current one
// without currentIndexChanged being heard.
bool ItemGroup::addPersonsToComboBox(QComboBox* pComboBox) const
{
    if (!pComboBox)
    {
        QM_WARN_NULL(pComboBox);
        return false;
    }
    const QSignalBlocker aBlocker(pComboBox);
    QM_GUARD_BEGIN
    Functions::setAlternateBkdBrush(pComboBox, QBrush(QColor(216, 255, 217)));
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->getItemType() == ORGA_ITEM_PERSON)
            pComboBox->addItem(QIcon(rEntry.pItem->getPhoto(true, false, false)), rEntry.pItem->getDisplayName(),
                               QVariant::fromValue(static_cast<void*>(rEntry.pItem)));
        return true;
    });
    return true;
    QM_GUARD_END(false)
}

// Tags each selected member and goes on after a failure, so false means that at least one item
// refused, not that nothing was tagged.
bool ItemGroup::addTagsToSelectedItems(const QList<Tag*>& aListTags, bool bTellWindow, bool bKeywords)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // Collected during the walk and reported after it, so that whatever the window does in
    // response does not happen in the middle of forEach.
    QList<Item*> aListTagged;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (!rEntry.pItem || !rEntry.pItem->isSelected())
            return true;
        const bool bOk = bKeywords ? rEntry.pItem->addKeywords(aListTags, true)
                                   : rEntry.pItem->addCategories(aListTags, true);
        bResult = bOk && bResult;
        // Recorded whatever bOk says, so the window also hears of items whose tagging reported a
        // failure.
        if (bTellWindow)
            aListTagged.append(rEntry.pItem);
        return true;
    });
    // Without a database or an explorer window the tags are set all the same, and the result does
    // not change.
    if (bTellWindow && pOrgaDB)
    {
        if (ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI())
            for (Item* pItem : qAsConst(aListTagged))
                pExplorerMDI->itemsHaveBeenTagged(pItem, aListTags);
    }
    return bResult;
    QM_GUARD_END(false)
}

// Members without any login text are left out and equal logins are kept, so the list may be
// shorter than the collection and its indexes are not member positions.
QStringList ItemGroup::getMemberLogins(bool bSorted) const
{
    QStringList strList;
    QM_GUARD_BEGIN
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (!rEntry.pItem)
            return true;
        QString strLogin;
        switch (rEntry.pItem->getItemType())
        {
        case ORGA_ITEM_PERSON:
            if (const Person* pPerson = qobject_cast<const Person*>(rEntry.pItem))
                strLogin = pPerson->getLogin();
            // Catches both a person without a login and a failed cast, which leaves strLogin empty
            // as well.
            if (strLogin.isEmpty())
                strLogin = rEntry.pItem->getFirstShortName();
            break;
        case ORGA_ITEM_MATERIAL:
            strLogin = rEntry.pItem->getFirstShortName();
            break;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(int(rEntry.pItem->getItemType())));
            break;
        }
        if (!strLogin.isEmpty())
            strList.append(strLogin);
        return true;
    });
    // Compares character codes, which is not the collection's key order: "Zoe" comes before
    // "adam".
    if (bSorted)
        strList.sort(Qt::CaseSensitive);
    return strList;
    QM_GUARD_END(strList)
}

// One result list is handed from person to person, so each addMembers call sees the roles added
// before it. Both parameters are ignored.
QList<Item*> ItemGroup::getMemberRoles(bool /*bUnused1*/, bool /*bUnused2*/) const
{
    QList<Item*> aListRoles;
    QM_GUARD_BEGIN
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->getItemType() == ORGA_ITEM_PERSON)
        {
            if (const Person* pPerson = qobject_cast<const Person*>(rEntry.pItem))
                pPerson->getRoles().addMembers(&aListRoles, false, false);
        }
        return true;
    });
    return aListRoles;
    QM_GUARD_END(aListRoles)
}
