#pragma once
// The "&Basics" page of a role: name, parameter and description, with the
// other roles of the same name; a double click opens one of them.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextEdit;
class Role;

class PropertyTabRoleBasics : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabRoleBasics(PropertyBox* pPropertyBox, Role* pRole);

    void setRole(Role* pNewRole);
    Role* getRole() const;
    bool apply() override;
    void reload() override;

    QLineEdit* getNameEdit() const { return pLineEditName; }
    QLineEdit* getParameterEdit() const { return pLineEditParameter; }
    QTextEdit* getDescriptionEdit() const { return pTextEditDescription; }
    QListWidget* getSimilarRolesList() const { return pListWidgetSimilar; }

public slots:
    void changeHdl();
    void descriptionChangedHdl(bool bUndoAvailable);
    void similarRolesDoubleClickHdl(QListWidgetItem* pItem);

private:
    QPointer<Role> pRole; // Not owned.
    QLineEdit* pLineEditName = nullptr;
    QLineEdit* pLineEditParameter = nullptr;
    QTextEdit* pTextEditDescription = nullptr;
    QGroupBox* pGroupBoxSimilar = nullptr;
    QListWidget* pListWidgetSimilar = nullptr;
    bool bDescriptionChanged = false;
};
