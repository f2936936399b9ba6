#pragma once
// The common part of the "&Departments" and "&Workgroups" pages of a
// material resource: one list of the groups it belongs to, with Add, Remove
// and Remove all. Apply compares the list with the stored memberships and
// writes the difference; the kinds supply the picker and the setters.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QColor>
#include <QPointer>

class DlgAddSomething;
class Group;
class Material;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class PropertyTabMaterialGroups : public PropertyTab
{
    Q_OBJECT

public:
    void setMaterial(Material* pNewMaterial);
    Material* getMaterial() const;
    bool apply() override;
    void reload() override;

    QListWidget* getList() const { return pListWidget; }
    QPushButton* getAddButton() const { return pButtonAdd; }
    QPushButton* getRemoveButton() const { return pButtonRemove; }
    QPushButton* getRemoveAllButton() const { return pButtonRemoveAll; }

public slots:
    void memberSelectHdl();
    void memberDoubleClickHdl(QListWidgetItem* pItem);
    void addMemberHdl();
    void removeSelectedMemberHdl();
    void removeAllMemberHdl();

protected:
    PropertyTabMaterialGroups(PropertyBox* pPropertyBox, const QColor& aAlternateColor);

    // What the kinds differ in.
    virtual void fillList(Material* pShown) = 0;
    virtual void fillPicker(DlgAddSomething& rDialog, Material* pShown) = 0;
    virtual QList<Item*> getStoredGroups(Material* pShown) const = 0;
    virtual bool join(Material* pShown, Item* pGroup) = 0;
    virtual bool leave(Material* pShown, Item* pGroup) = 0;
    // After the writes of an apply.
    virtual void groupsApplied(Material* pShown) = 0;
    // A double click opens a group only with a database.
    virtual bool needsDatabaseToOpen() const = 0;

private:
    QPointer<Material> pMaterial; // Not owned.
    QColor aColor;
    QListWidget* pListWidget = nullptr;
    QPushButton* pButtonAdd = nullptr;
    QPushButton* pButtonRemove = nullptr;
    QPushButton* pButtonRemoveAll = nullptr;
};
