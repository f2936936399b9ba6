#pragma once
// The category page of an item: its category paths as one list, added by
// typing, from the database's categories, or adopted from another item.
// Nothing reaches the item before apply.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class PropertyTabCategories : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabCategories(PropertyBox* pPropertyBox, Item* pItem);

    bool setItem(Item* pNewItem);
    Item* getItem() const { return pItem; }
    bool apply() override;
    void reload() override;

    QListWidget* getList() const { return pListWidget; }
    QLineEdit* getEdit() const { return pLineEdit; }
    QPushButton* getAddButton() const { return pButtonAdd; }
    QPushButton* getRemoveButton() const { return pButtonRemove; }
    QPushButton* getRemoveAllButton() const { return pButtonRemoveAll; }
    QPushButton* getInheritButton() const { return pButtonInherit; }
    QPushButton* getConfirmButton() const { return pButtonConfirm; }

public slots:
    void editModifiedHdl(const QString& strText);
    void listBoxSelectHdl();
    void inheritFromHdl();
    void removeSelectedHdl();
    void removeAllHdl();
    void addHdl();
    void addEditFieldContent();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    // Appends the path unless an entry has exactly that text; true when added.
    bool appendOnce(const QString& strPath);

    QPointer<Item> pItem; // Not owned.
    QLabel* pLabelCurrent = nullptr;
    QPushButton* pButtonAdd = nullptr;
    QPushButton* pButtonRemove = nullptr;
    QPushButton* pButtonRemoveAll = nullptr;
    QPushButton* pButtonInherit = nullptr;
    QListWidget* pListWidget = nullptr;
    QLabel* pLabelCreate = nullptr;
    QLineEdit* pLineEdit = nullptr;
    QPushButton* pButtonConfirm = nullptr;
};
