#pragma once
// The "&Holders" page of a role: the persons who hold it, with Add, Remove
// selected and Remove all, and their count. Apply compares the list with
// the stored holders and writes the difference.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class Role;

class PropertyTabRoleHolders : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabRoleHolders(PropertyBox* pPropertyBox, Role* pRole);

    void setRole(Role* pNewRole);
    Role* getRole() const;
    bool apply() override;
    void reload() override;
    void refreshMemberCount();

    QListWidget* getList() const { return pListWidget; }
    QLabel* getCountLabel() const { return pLabelCount; }
    QPushButton* getAddButton() const { return pButtonAdd; }
    QPushButton* getRemoveSelectedButton() const { return pButtonRemoveSelected; }
    QPushButton* getRemoveAllButton() const { return pButtonRemoveAll; }

public slots:
    void selectHdl();
    void roleHolderDoubleClickHdl(QListWidgetItem* pItem);
    void addHdl();
    void removeSelectedHdl();
    void removeAllHdl();

private:
    QPointer<Role> pRole; // Not owned.
    QListWidget* pListWidget = nullptr;
    QLabel* pLabelCount = nullptr;
    QPushButton* pButtonAdd = nullptr;
    QPushButton* pButtonRemoveSelected = nullptr;
    QPushButton* pButtonRemoveAll = nullptr;
};
