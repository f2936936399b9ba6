#pragma once
// The "Auto&save" page of the application settings: whether and how often
// the open databases are saved by the timer, and whether to ask first.

#include "PropertyBox/PropertyTab/PropertyTab.h"

class QCheckBox;
class QSpinBox;

class PropertyTabAutosave : public PropertyTab
{
    Q_OBJECT

public:
    explicit PropertyTabAutosave(PropertyBox* pPropertyBox);

    bool apply() override;

    QCheckBox* getAutosaveCheckBox() const { return pCheckBoxAutosave; }
    QSpinBox* getIntervalSpinBox() const { return pSpinBoxInterval; }
    QCheckBox* getAskCheckBox() const { return pCheckBoxAsk; }

public slots:
    void changeHdl();

private:
    QCheckBox* pCheckBoxAutosave = nullptr;
    QSpinBox* pSpinBoxInterval = nullptr;
    QCheckBox* pCheckBoxAsk = nullptr;
};
