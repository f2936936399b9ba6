#pragma once
// The "&Relations" page of a workgroup: the workgroups it is a
// sub-workgroup of and its own sub-workgroups, read-only; a double click
// opens the workgroup in the box.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class QListWidget;
class QListWidgetItem;
class Workgroup;

class PropertyTabWorkgroupRelations : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabWorkgroupRelations(PropertyBox* pPropertyBox, Workgroup* pWorkgroup);

    void setWorkgroup(Workgroup* pNewWorkgroup);
    Workgroup* getWorkgroup() const;
    // Writes nothing.
    bool apply() override;
    void reload() override;

    QListWidget* getParentsList() const { return pListWidgetParents; }
    QListWidget* getSubWorkgroupsList() const { return pListWidgetSubWorkgroups; }

public slots:
    void workgroupDoubleClickHdl(QListWidgetItem* pItem);

private:
    QPointer<Workgroup> pWorkgroup; // Not owned.
    QListWidget* pListWidgetParents = nullptr;
    QListWidget* pListWidgetSubWorkgroups = nullptr;
};
