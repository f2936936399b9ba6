// Functions: list widgets and combo boxes.
//
// List entries that stand for a program object carry its address as void*
// under Qt::UserRole (256); entries without one count as carrying null.

#include "Functions/Functions.h"

#include "Items/Item.h"
#include "log4cxx/LogMacros.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

bool Functions::selectListWidgetEntry(QListWidget* pListWidget, const QString& strLabel, bool bSelect,
                                      bool bMakeCurrent)
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_NULL(pListWidget);
        return false;
    }
    // The owner gets no selection signals for this. The blocker restores the
    // state it found, so a caller that blocked the widget for a whole fill
    // keeps it blocked.
    const QSignalBlocker aBlocker(pListWidget);
    const QList<QListWidgetItem*> listFound = pListWidget->findItems(strLabel, Qt::MatchExactly);
    for (QListWidgetItem* pEntry : listFound)
    {
        pEntry->setSelected(bSelect);
        // Moving the current entry must not undo the selection just set.
        if (bMakeCurrent)
            pListWidget->setCurrentItem(pEntry, QItemSelectionModel::NoUpdate);
    }
    return true;
    QM_GUARD_END(false)
}

bool Functions::deleteThisEntry(QListWidget* pListWidget, const QString& strLabel)
{
    QM_GUARD_BEGIN
    if (strLabel.isEmpty())
    {
        QM_WARN_EMPTY(strLabel);
        return true;
    }
    if (!pListWidget)
    {
        QM_LOG_NULL(pListWidget);
        return false;
    }
    const QSignalBlocker aBlocker(pListWidget);
    const QList<QListWidgetItem*> listFound = pListWidget->findItems(strLabel, Qt::MatchExactly);
    qDeleteAll(listFound);
    return true;
    QM_GUARD_END(false)
}

bool Functions::deleteSelectedEntries(QListWidget* pListWidget)
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_NULL(pListWidget);
        return false;
    }
    const QSignalBlocker aBlocker(pListWidget);
    const QList<QListWidgetItem*> listSelected = pListWidget->selectedItems();
    qDeleteAll(listSelected);
    return true;
    QM_GUARD_END(false)
}

QStringList Functions::getSelectedEntries(QListWidget* pListWidget)
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_NULL(pListWidget);
        return QStringList();
    }
    QStringList strListLabels;
    const QList<QListWidgetItem*> listSelected = pListWidget->selectedItems();
    strListLabels.reserve(listSelected.count());
    for (const QListWidgetItem* pEntry : listSelected)
        strListLabels.append(pEntry->text());
    return strListLabels;
    QM_GUARD_END(QStringList())
}

QStringList Functions::getAllEntries(const QListWidget* pListWidget)
{
    QM_GUARD_BEGIN
    QStringList strListLabels;
    if (!pListWidget)
        return strListLabels;
    strListLabels.reserve(pListWidget->count());
    for (int i = 0; i < pListWidget->count(); ++i)
        strListLabels.append(pListWidget->item(i)->text());
    return strListLabels;
    QM_GUARD_END(QStringList())
}

QString Functions::getFirstSelectedEntryAsString(QListWidget* pListBox)
{
    QM_GUARD_BEGIN
    if (!pListBox)
    {
        QM_LOG_NULL(pListBox);
        return QString();
    }
    const QList<QListWidgetItem*> listSelected = pListBox->selectedItems();
    if (listSelected.isEmpty())
        return QString();
    return listSelected.first()->text();
    QM_GUARD_END(QString())
}

QList<Item*> Functions::getSelectedItemsAsList(QListWidget* pListWidget)
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_NULL(pListWidget);
        return QList<Item*>();
    }
    QList<Item*> listItems;
    const QList<QListWidgetItem*> listSelected = pListWidget->selectedItems();
    for (const QListWidgetItem* pEntry : listSelected)
    {
        Item* pItem = static_cast<Item*>(pEntry->data(Qt::UserRole).value<void*>());
        if (pItem)
            listItems.append(pItem);
    }
    return listItems;
    QM_GUARD_END(QList<Item*>())
}

bool Functions::isItemInListWidget(QListWidget* pListWidget, Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    if (!pListWidget)
    {
        QM_LOG_NULL(pListWidget);
        return false;
    }
    // The kinds that list widgets show by a label of their own.
    const ORGA_ITEM_TYPE eItemType = pItem->getItemType();
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(static_cast<int>(eItemType)));
        break;
    }
    // An entry counts by the pointer it carries, not by its label: the label
    // may still show an item's old name. Comparing pointers row by row finds
    // every such entry and is cheaper than matching labels first, which
    // walks all rows as well (and builds department paths).
    void* pWanted = pItem;
    const int iCount = pListWidget->count();
    for (int iRow = 0; iRow < iCount; ++iRow)
    {
        const QListWidgetItem* pEntry = pListWidget->item(iRow);
        if (pEntry && pEntry->data(Qt::UserRole).value<void*>() == pWanted)
            return true;
    }
    return false;
    QM_GUARD_END(false)
}

bool Functions::sortComboBox(QComboBox* pComboBox)
{
    QM_GUARD_BEGIN
    if (!pComboBox)
    {
        QM_LOG_NULL(pComboBox);
        return false;
    }
    QAbstractItemModel* pModel = pComboBox->model();
    if (!pModel)
    {
        QM_LOG_NULL(pModel);
        return false;
    }
    const QSignalBlocker aBlocker(pComboBox);
    pModel->sort(0, Qt::AscendingOrder);
    return true;
    QM_GUARD_END(false)
}
