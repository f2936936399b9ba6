// Dropped workgroups become boxes at the drop point: the canvas's own
// boxes move there (the others dragged with one keep their distances to
// it), another database's workgroups are copied in and stay where they
// are, address-book workgroups are imported; and new workgroups made on
// the canvas. Every position is at 100 %: the drop point is unzoomed
// before anything is added to it.

#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgObjectExists.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/DropSupport.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupCommands.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QDropEvent>
#include <QSet>

#include <algorithm>

namespace
{
// The workgroup of this database with the name under the same parent
// names, null when there is none.
Workgroup* findNamesake(OrganizationDB* pOrgaDB, const Workgroup* pWorkgroup)
{
    const QStringList strListParents = pWorkgroup->getParentWorkgroupsStringList();
    const QSet<QString> aSetParents(strListParents.cbegin(), strListParents.cend());
    for (Item* pItem : pOrgaDB->getWorkgroupsAsList(false, false))
    {
        Workgroup* pHere = static_cast<Workgroup*>(pItem);
        if (pHere->isDeleted() || pHere->getName(false, false, false) != pWorkgroup->getName(false, false, false))
            continue;
        const QStringList strListHere = pHere->getParentWorkgroupsStringList();
        if (QSet<QString>(strListHere.cbegin(), strListHere.cend()) == aSetParents)
            return pHere;
    }
    return nullptr;
}
} // namespace

Workgroup* WorkgroupGraphWorkspace::newWorkgroup()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || !isEditAllowed())
        return nullptr;
    const QColor aBkdColor = WorkgroupGraph::getDefaultWorkgroupBrush().color();
    Workgroup* pWorkgroup =
        new Workgroup(pOrgaDB, pOrgaDB->getUniqueWorkgroupTitle(), QStringList(), nullptr, QString(), QString(), false,
                      true, QStringList(), QStringList(), aBkdColor, QColor(Qt::black), true, QPixmap(), QString(),
                      QString(), QString(), 0, QList<Tag*>(), QList<Tag*>(), 901);
    if (!pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, true))
    {
        delete pWorkgroup;
        return nullptr;
    }
    pWorkgroup->setNew();
    pWorkgroup->setDirty();
    return pWorkgroup;
    QM_GUARD_END(nullptr)
}

void WorkgroupGraphWorkspace::createWorkgroup()
{
    QM_GUARD_BEGIN
    Workgroup* pWorkgroup = newWorkgroup();
    if (!pWorkgroup)
        return;
    WorkgroupControl* pControl = insertNewWorkgroup(pWorkgroup, true);
    pOrgaDB->selectAllWorkgroups(false);
    pOrgaDB->somethingChanged();
    scrollToThisWorkgroup(pControl);
    QM_GUARD_END_VOID
}

WorkgroupControl* WorkgroupGraphWorkspace::dropNewWorkgroup(Workgroup* pParent, bool, const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    Workgroup* pWorkgroup = newWorkgroup();
    if (!pWorkgroup)
        return nullptr;
    if (pParent)
        pWorkgroup->insertParentWorkgroup(pParent, false);
    WorkgroupControl* pControl = insertNewWorkgroup(pWorkgroup, true);
    if (!pControl)
        return nullptr;
    // (-1,-1) is no point, as (0,0) is: the first free slot on the diagonal.
    if (aPoint == QPoint(0, 0) || aPoint == QPoint(-1, -1))
    {
        QPoint aSlot(0, 0);
        while (isThereAWorkgroupWithThisPosition(aSlot, pControl))
            aSlot += QPoint(20, 20);
        pControl->moveTo(aSlot);
    }
    else
    {
        pControl->moveTo(aPoint);
    }
    computeLines();
    recalculateWidgetSize();
    update();
    return pControl;
    QM_GUARD_END(nullptr)
}

// ---------------------------------------------------------------------------
// Dropped workgroups

bool WorkgroupGraphWorkspace::dropWorkgroups(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = pAppWin ? pAppWin->getDragPool() : nullptr;
    if (!pEvent || !pDragPool || !pOrgaDB)
        return false;
    const int iMode = pDragPool->whatIsIn();
    if (iMode != DP_WORKGROUPS && iMode != DP_ADDRESS_BOOK_WORKGROUPS)
        return false;
    const Qt::DropAction eAction = pEvent->dropAction();
    // The moved boxes notify the database once, not one by one.
    const ArrangingScope aArranging(this);
    // Unzoomed first: the offset to the dragged box's stored position is
    // taken at 100 %, so that the boxes keep their distances at any zoom.
    const QPoint aDropPoint = pWorkgroupGraph ? pWorkgroupGraph->getUnzoomedPoint(pEvent->pos()) : pEvent->pos();
    QList<Workgroup*> aListDropped;
    bool bConfirm = true;
    if (!pDragPool->holdsNames())
    {
        bool bHierarchical = false;
        if (pDragPool->getOrgaDB() != pOrgaDB && pDragPool->areThereRelations(DP_WORKGROUPS))
            bHierarchical = WorkgroupCommands::askDropHierarchically();
        const QPoint aOffset = aDropPoint - pDragPool->getDropPoint();
        auto dropOne = [&](Workgroup* pWorkgroup) {
            if (WorkgroupControl* pControl =
                    dropWorkgroup(eAction, pWorkgroup, bHierarchical, false, aDropPoint, aOffset, &bConfirm))
                if (pControl->getWorkgroup())
                    aListDropped.append(pControl->getWorkgroup());
        };
        // Parents before their sub-workgroups, which then hang below the
        // parents' copies.
        if (bHierarchical)
            while (Workgroup* pWorkgroup = pDragPool->takeFirstWorkgroupWithoutParent())
                dropOne(pWorkgroup);
        else
            for (Item* pItem : pDragPool->getWorkgroupsAsList())
                dropOne(static_cast<Workgroup*>(pItem));
        arrange(false, AM_STANDARD);
    }
    else
    {
        // Address-book entries: the names, and at the same positions the
        // keys "note ID;address book" of a Notes address book.
        const QStringList strListNames = pDragPool->getNames();
        for (int i = 0; i < strListNames.size(); ++i)
        {
            Workgroup* pWorkgroup = DropSupport::importAddressbookWorkgroup(pOrgaDB, pDragPool, i);
            if (!pWorkgroup)
            {
                const QString strName = pOrgaDB->buildOrRemoveUnknownWorkgroup(
                    this, DropSupport::withoutLeadingBlanks(strListNames.at(i)), nullptr);
                pWorkgroup = strName.isEmpty() ? nullptr : pOrgaDB->getWorkgroupByName(strName);
                if (!pWorkgroup)
                    continue;
            }
            if (WorkgroupControl* pControl =
                    dropWorkgroup(eAction, pWorkgroup, false, false, aDropPoint, QPoint(0, 0), &bConfirm))
                if (pControl->getWorkgroup())
                    aListDropped.append(pControl->getWorkgroup());
        }
        arrange(true, AM_STANDARD);
    }
    for (Workgroup* pWorkgroup : qAsConst(aListDropped))
        pWorkgroup->setSelected(true, true, true, false);
    return !aListDropped.isEmpty();
    QM_GUARD_END(false)
}

WorkgroupControl* WorkgroupGraphWorkspace::dropWorkgroup(Qt::DropAction, Workgroup* pWorkgroup, bool bHierarchical,
                                                         bool, const QPoint& aDropPoint, const QPoint& aOffset,
                                                         bool* pbConfirm)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup || !pOrgaDB)
        return nullptr;
    DragPool* pDragPool = pAppWin ? pAppWin->getDragPool() : nullptr;
    const bool bForeign = pWorkgroup->getOrgaDB() != pOrgaDB;
    const bool bAddressBook = pDragPool && pDragPool->holdsNames();
    if (bForeign)
    {
        if (Workgroup* pExisting = findNamesake(pOrgaDB, pWorkgroup))
        {
            if (pbConfirm && *pbConfirm)
            {
                AppWin::endWait();
                DlgObjectExists::report(
                    tr("A workgroup '%1' already exists in database\n'%2'.")
                        .arg(pExisting->getAllNames().join(QStringLiteral("; ")), pOrgaDB->getTitle()),
                    pbConfirm);
            }
            // Its sub-workgroups of this drop go below the one here.
            if (bHierarchical && pDragPool)
                pDragPool->exchangeParentWorkgroup(pWorkgroup, pExisting);
            return pExisting->getWorkgroupControl();
        }
        // A copy here; the dragged workgroup stays in its database.
        Workgroup* pCopy = pWorkgroup->clone(pOrgaDB);
        if (!pCopy)
            return nullptr;
        pCopy->resetParentWorkgroups();
        if (!pOrgaDB->insertWorkgroupSorted(pCopy, false, true))
        {
            delete pCopy;
            return nullptr;
        }
        pCopy->setNew();
        pCopy->setDirty();
        insertNewWorkgroup(pCopy, false);
        if (bHierarchical && pDragPool)
        {
            pDragPool->exchangeParentWorkgroup(pWorkgroup, pCopy);
            const QList<Item*> aListDropParents = pWorkgroup->getDropParentWorkgroups();
            if (!aListDropParents.isEmpty())
                pCopy->setParentWorkgroups(aListDropParents, true);
        }
        pWorkgroup = pCopy;
    }
    WorkgroupControl* pControl = pWorkgroup->getWorkgroupControl();
    if (!pControl || !listWorkgroupControls.contains(pControl))
        pControl = insertNewWorkgroup(pWorkgroup, true);
    const QSize aSize = pControl ? pControl->getSize() : aControlSize;
    const QPoint aHalf(aSize.width() >> 1, aSize.height() >> 1);
    QPoint aPos = (!bForeign && !bAddressBook) ? pWorkgroup->getPosition() + aOffset - aHalf : aDropPoint - aHalf;
    aPos = QPoint(std::max(aPos.x(), 0), std::max(aPos.y(), 0));
    if (pControl)
        pControl->moveTo(aPos);
    else
        pWorkgroup->moveTo(aPos);
    return pControl;
    QM_GUARD_END(nullptr)
}
