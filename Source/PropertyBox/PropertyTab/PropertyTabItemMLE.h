#pragma once
// The comment page, last page of every item mode. Plain comments are
// edited directly; comments that hold more than plain text (entered,
// attached or imported in IBM Notes) stay locked in a disabled editor until
// the user agrees that editing them here keeps only their plain text.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class Item;
class QPushButton;
class QTextEdit;

class PropertyTabItemMLE : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabItemMLE(PropertyBox* pPropertyBox, Item* pItem);

    void setItem(Item* pNewItem);
    Item* getItem() const;
    bool apply() override;
    void reload() override;

    QTextEdit* getEditor() const { return pEditor; }
    QPushButton* getEditButton() const { return pButtonEdit; }

public slots:
    void changeHdl();
    void editHdl();

private:
    // The editor is as high as the room above the Edit button leaves.
    void showEditButton(bool bShow);

    QPointer<Item> pItem; // Not owned.
    QTextEdit* pEditor = nullptr;
    QPushButton* pButtonEdit = nullptr;
};
