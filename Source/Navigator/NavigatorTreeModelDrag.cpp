// Drags out of the navigator carry only a marker; the objects travel in the
// main window's drag pool. A drop is taken only from a drag this program
// made, from any of its navigators or views: data from another program
// could otherwise make the tree act on whatever the pool still holds.

#include "Navigator/NavigatorTreeModel.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Item.h"
#include "Navigator/NavigatorTreeItem.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QMimeData>
#include <QPointer>

namespace
{
// The mime data of the drag last started from any navigator of the program;
// the view owns it while the drag runs, so it is only compared. One for all
// models, so that a drag from one database's navigator drops onto another's.
QPointer<QMimeData>& lastNavigatorMimeData()
{
    static QPointer<QMimeData> pLast;
    return pLast;
}
} // namespace

QString NavigatorTreeModel::getInternalMimeType()
{
    return QStringLiteral("application/Internal");
}

QString NavigatorTreeModel::getDragMarker()
{
    return QStringLiteral("Look into AppWin::DragPool");
}

QStringList NavigatorTreeModel::mimeTypes() const
{
    return QStringList(getInternalMimeType());
}

Qt::DropActions NavigatorTreeModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QMimeData* NavigatorTreeModel::mimeData(const QModelIndexList& aListIndexes) const
{
    QM_GUARD_BEGIN
    // 1.
    QList<Item*> aListItems;
    QStringList strListKeywords;
    QStringList strListCategories;
    for (const QModelIndex& rIndex : aListIndexes)
    {
        NavigatorTreeItem* pNode = getNodeFromIndex(rIndex);
        if (!pNode)
            continue;
        if (Item* pItem = pNode->getItem())
            aListItems.append(pItem);
        else if (pNode->showsWhat() == SW_KEYWORD)
            strListKeywords.append(pNode->getTagPathAsString());
        else if (pNode->showsWhat() == SW_CATEGORY)
            strListCategories.append(pNode->getTagPathAsString());
    }
    // 2.
    DragPool* pDragPool = pAppWin ? pAppWin->getDragPool() : nullptr;
    if (pDragPool)
    {
        if (!aListItems.isEmpty())
            pDragPool->insertItems(pOrgaDB, DP_EMPTY, aListItems, QPoint());
        else if (!strListKeywords.isEmpty())
            pDragPool->insertKeywords(pOrgaDB, strListKeywords, QPoint());
        else if (!strListCategories.isEmpty())
            pDragPool->insertCategories(pOrgaDB, strListCategories, QPoint());
    }
    // 3.
    QMimeData* pMimeData = new QMimeData;
    pMimeData->setData(getInternalMimeType(), getDragMarker().toUtf8());
    lastNavigatorMimeData() = pMimeData;
    return pMimeData;
    QM_GUARD_END(nullptr)
}

bool NavigatorTreeModel::isOwnDrag(const QMimeData* pData) const
{
    if (!pData || !pData->hasFormat(getInternalMimeType()))
        return false;
    // A navigator's drag, or a drag that a view of this program started
    // (it raises the flag while its drag runs).
    return pData == lastNavigatorMimeData().data() || (pAppWin && pAppWin->bDragInProgress);
}

bool NavigatorTreeModel::dropMimeData(const QMimeData* pData, Qt::DropAction eAction, int, int,
                                      const QModelIndex& rParent)
{
    QM_GUARD_BEGIN
    if (eAction == Qt::IgnoreAction)
        return true;
    if (!isOwnDrag(pData))
        return false;
    NavigatorTreeItem* pNode = getNodeFromIndex(rParent);
    if (!pNode)
        return false;
    if (Item* pItem = pNode->getItem())
    {
        if (!pOrgaDB)
        {
            QM_LOG_NULL(pOrgaDB);
            return false;
        }
        return pItem->dropDragPoolContent(eAction);
    }
    if (!pOrgaDB)
        return false;
    if (pNode->showsWhat() == SW_CATEGORY)
        return pOrgaDB->dropOnCategory(pNode->getCategoryPath(), eAction);
    if (pNode->showsWhat() == SW_KEYWORD)
        return pOrgaDB->dropOnKeyword(pNode->getKeywordPath(), eAction);
    return false;
    QM_GUARD_END(false)
}
