#pragma once
// The "&Basics" page of a material resource: name, short names,
// description, resource ID, capacity, e-mail and web address, office phone
// numbers, type and locations. Each value is written through the material
// resource's setter only when its control was changed, so that a capacity
// or a type that the controls cannot show survives an apply.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class Material;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;

class PropertyTabMaterialBasics : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabMaterialBasics(PropertyBox* pPropertyBox, Material* pMaterial);

    void setMaterial(Material* pNewMaterial);
    Material* getMaterial() const;
    bool apply() override;
    void reload() override;

    // The value the capacity field shows as "no capacity".
    static constexpr double fNoCapacity = -1.0;

    QLineEdit* getNameEdit() const { return pLineEditName; }
    QLineEdit* getShortNamesEdit() const { return pLineEditShortNames; }
    QLabel* getShortNamesLabel() const { return pLabelShortNames; }
    QLabel* getShortNamesHint() const { return pLabelHint; }
    QTextEdit* getDescriptionEdit() const { return pTextEditDescription; }
    QLineEdit* getResourceIDEdit() const { return pLineEditResourceID; }
    QDoubleSpinBox* getCapacityBox() const { return pSpinBoxCapacity; }
    QLineEdit* getEMailEdit() const { return pLineEditEMail; }
    QLineEdit* getURLEdit() const { return pLineEditURL; }
    QTextEdit* getPhoneNumbersEdit() const { return pTextEditPhoneNumbers; }
    QListWidget* getTypeList() const { return pListWidgetType; }
    QTextEdit* getLocationsEdit() const { return pTextEditLocations; }

public slots:
    void changeHdl();
    void descriptionChangedHdl(bool bUndoAvailable);
    void locationsChangedHdl(bool bUndoAvailable);
    void telephoneNumbersChangedHdl(bool bUndoAvailable);

private:
    QPointer<Material> pMaterial; // Not owned.
    QLineEdit* pLineEditName = nullptr;
    QLabel* pLabelShortNames = nullptr;
    QLineEdit* pLineEditShortNames = nullptr;
    QLabel* pLabelHint = nullptr;
    QTextEdit* pTextEditDescription = nullptr;
    QLineEdit* pLineEditResourceID = nullptr;
    QDoubleSpinBox* pSpinBoxCapacity = nullptr;
    QLineEdit* pLineEditEMail = nullptr;
    QLineEdit* pLineEditURL = nullptr;
    QTextEdit* pTextEditPhoneNumbers = nullptr;
    QListWidget* pListWidgetType = nullptr;
    QTextEdit* pTextEditLocations = nullptr;
    bool bDescriptionChanged = false;
    bool bLocationsChanged = false;
    bool bTelephoneNumbersChanged = false;
    bool bCapacityChanged = false;
    bool bTypeChanged = false;
};
