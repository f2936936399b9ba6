/*
 * Looks up, counts, resets and deletes the tiles of one row. Null entries are skipped by the
 * loops, and deletion goes through each tile's doDelete.
 */
#include "WorkgroupGraph/SortedPersonCtrlList.h"

#include "WorkgroupGraph/PersonControl.h"
#include "log4cxx/LogMacros.h"

SortedPersonCtrlList::~SortedPersonCtrlList()
{
    deleteAll();
}

PersonControl* SortedPersonCtrlList::value(int iPos) const
{
    // With three tiles, positions 0 to 2 are valid; 3 or -1 gives null. The test is needed because
    // at() requires a valid index.
    QM_GUARD_BEGIN
    if (iPos < 0 || iPos >= count())
    {
        QM_LOG_WARN(QStringLiteral("Out of range. iPos = %1, count() = %2").arg(iPos).arg(count()));
        return nullptr;
    }
    return at(iPos);
    QM_GUARD_END(nullptr)
}

int SortedPersonCtrlList::countHighlightedMembers() const
{
    QM_GUARD_BEGIN
    int iCount = 0;
    for (PersonControl* pControl : *this)
        if (pControl && pControl->getItemDisplayState() == IDS_HIGHLIGHTED)
            ++iCount;
    return iCount;
    QM_GUARD_END(0)
}

void SortedPersonCtrlList::setMemberDisplayMode(ITEM_DISPLAY_STATE)
{
    QM_GUARD_BEGIN
    for (PersonControl* pControl : *this)
        if (pControl)
            pControl->setItemDisplayState(IDS_NORMAL);
    QM_GUARD_END_VOID
}

bool SortedPersonCtrlList::deleteAll()
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // The list is emptied before the first deletion, so code that runs during a deletion finds no
    // pointer to a deleted tile in it.
    const QList<PersonControl*> aListTiles = *this;
    clear();
    // doDelete stands left of the &&, so a failed deletion does not keep the remaining tiles from
    // being deleted. An empty list gives true.
    for (PersonControl* pControl : aListTiles)
        if (pControl)
            bResult = pControl->doDelete() && bResult;
    return bResult;
    QM_GUARD_END(false)
}
