/*
 * Fills a list widget with one row per item and sends the property box to an item when its row is
 * double-clicked. Each row carries its item through setEntryItem, and itemOfRow gets it back, so
 * the row's text or position is never used to find it.
 */
#include "PropertyBox/PropertyTab/PropertyTabItemListBox.h"

#include "Items/Item.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QListWidget>
#include <QStyle>

PropertyTabItemListBox::PropertyTabItemListBox(PropertyBox* pPropertyBox, const QList<Item*>& listItems)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    pList = new QListWidget(this);
    pList->setGeometry(4, 5, 419, 208);
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are ordered by their text, so the order of the given list is not kept.
    pList->setSortingEnabled(true);
    pList->setAlternatingRowColors(true);
    pLabelIcon = new QLabel(this);
    pLabelIcon->setGeometry(16, 213, 39, 36);
    pLabelIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(39, 36));
    pLabelHint = new QLabel(tr("Double click to show an item's properties."), this);
    pLabelHint->setGeometry(60, 219, 350, 16);
    setItems(listItems);
    connect(pList, &QListWidget::itemDoubleClicked, this, &PropertyTabItemListBox::doubleClickHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

void PropertyTabItemListBox::setItems(const QList<Item*>& listItems)
{
    // The earlier state is put back at the end: called from the constructor, the flag must stay
    // raised until the constructor lowers it.
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pList->clear();
    for (Item* pItem : listItems)
    {
        // Null entries get no row, so there can be fewer rows than list entries.
        if (!pItem)
            continue;
        auto* pRow = new QListWidgetItem(QIcon(pItem->getPhoto(true, false, false)), pItem->getName(false, false, false));
        setEntryItem(pRow, pItem);
        pList->addItem(pRow);
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

Item* PropertyTabItemListBox::itemOfRow(const QListWidgetItem* pRow)
{
    return getEntryItem(pRow);
}

void PropertyTabItemListBox::doubleClickHdl(QListWidgetItem* pWidgetItem)
{
    QM_GUARD_BEGIN
    Item* pItem = itemOfRow(pWidgetItem);
    if (pItem && pPropertyBox)
        pPropertyBox->setMode(pItem, nullptr, nullptr, nullptr, nullptr, false, false, 0);
    QM_GUARD_END_VOID
}
