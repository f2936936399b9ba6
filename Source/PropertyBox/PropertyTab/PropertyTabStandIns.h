#pragma once
// The "&Stand-ins" page of an item: the items that stand in for it, and
// whether its stand-ins are switched on. Each entry keeps its item and
// shows the name under which the item is found again (departments by name
// and path), so that apply writes every entry back. The switch is offered
// only for databases read through a mapping file; elsewhere stand-ins are
// always on.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>
#include <QStringList>

class QListWidget;
class QPushButton;
class QRadioButton;

class PropertyTabStandIns : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabStandIns(PropertyBox* pPropertyBox, Item* pItem, bool bMapped);

    void setItem(Item* pNewItem);
    Item* getItem() const { return pItem; }
    // Rebuilds the list from names.
    void showStandIns(const QStringList& strListNames);
    // Appends the names that resolve and are not listed yet.
    void addStandIns(const QStringList& strListNames);
    bool apply() override;
    void reload() override;

    QListWidget* getList() const { return pListWidget; }
    QRadioButton* getEnabledRadio() const { return pRadioEnabled; }
    QRadioButton* getDisabledRadio() const { return pRadioDisabled; }
    QPushButton* getAddButton() const { return pButtonAdd; }
    QPushButton* getRemoveSelectedButton() const { return pButtonRemoveSelected; }
    QPushButton* getRemoveAllButton() const { return pButtonRemoveAll; }

public slots:
    void addHdl();
    void removeSelectedHdl();
    void removeAllHdl();
    void changeHdl();

private:
    Item* findStandIn(const QString& strName) const;
    bool isListed(const Item* pStandIn) const;
    void addEntry(Item* pStandIn);
    // The names of the listed items that still exist, in list order.
    QStringList getListedNames() const;

    QPointer<Item> pItem; // Not owned.
    QRadioButton* pRadioEnabled = nullptr;
    QRadioButton* pRadioDisabled = nullptr;
    QListWidget* pListWidget = nullptr;
    QPushButton* pButtonAdd = nullptr;
    QPushButton* pButtonRemoveSelected = nullptr;
    QPushButton* pButtonRemoveAll = nullptr;
};
