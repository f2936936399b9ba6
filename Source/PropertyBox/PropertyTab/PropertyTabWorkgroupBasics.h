#pragma once
// The "&Basics" page of a workgroup: name, additional names, description,
// manager, e-mail and web address, and the workgroup type. Each value is
// written through the workgroup's setter only when its control was changed,
// so that a type the database no longer lists survives an apply.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTextEdit;
class Workgroup;

class PropertyTabWorkgroupBasics : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabWorkgroupBasics(PropertyBox* pPropertyBox, Workgroup* pWorkgroup);

    void setWorkgroup(Workgroup* pNewWorkgroup);
    Workgroup* getWorkgroup() const;
    bool apply() override;
    void reload() override;

    QLineEdit* getNameEdit() const { return pLineEditName; }
    QLineEdit* getAdditionalNamesEdit() const { return pLineEditAdditionalNames; }
    QTextEdit* getDescriptionEdit() const { return pTextEditDescription; }
    QComboBox* getManagerBox() const { return pComboBoxManager; }
    QLineEdit* getEMailEdit() const { return pLineEditEMail; }
    QLineEdit* getURLEdit() const { return pLineEditURL; }
    QListWidget* getTypeList() const { return pListWidgetType; }

public slots:
    void selectHdl();
    void changeHdl();
    void descriptionChangedHdl(bool bUndoAvailable);

private:
    QPointer<Workgroup> pWorkgroup; // Not owned.
    QLineEdit* pLineEditName = nullptr;
    QLineEdit* pLineEditAdditionalNames = nullptr;
    QTextEdit* pTextEditDescription = nullptr;
    QComboBox* pComboBoxManager = nullptr;
    QLineEdit* pLineEditEMail = nullptr;
    QLineEdit* pLineEditURL = nullptr;
    QListWidget* pListWidgetType = nullptr;
    bool bDescriptionChanged = false;
    bool bManagerChanged = false;
    bool bTypeChanged = false;
};
