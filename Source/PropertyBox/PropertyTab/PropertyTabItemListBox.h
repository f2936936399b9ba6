#pragma once
// The related-items page (mode Item List): the items with their picture and
// name; a double click shows that item's own pages. It writes nothing.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QList>
#include <QPointer>

class Item;
class QLabel;
class QListWidget;
class QListWidgetItem;

class PropertyTabItemListBox : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabItemListBox(PropertyBox* pPropertyBox, const QList<Item*>& listItems);

    void setItems(const QList<Item*>& listItems);
    bool apply() override { return true; }
    // The item of a row; null when it is gone.
    static Item* itemOfRow(const QListWidgetItem* pRow);

    QListWidget* getList() const { return pList; }

public slots:
    void doubleClickHdl(QListWidgetItem* pWidgetItem);

private:
    QLabel* pLabelIcon = nullptr;
    QLabel* pLabelHint = nullptr;
    QListWidget* pList = nullptr;
};
