/*
 * Edits the autosave switch, its interval in minutes and the question before saving. The
 * constructor loads the stored values before it connects the signals, so loading them does not run
 * changeHdl. On apply, the switch and interval go through the main window if there is one,
 * otherwise straight to MySettings; the question goes to MySettings in both cases.
 */
#include "PropertyBox/PropertyTab/PropertyTabAutosave.h"

#include "AppWin/AppWin.h"
#include "MySettings/MySettings.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QSpinBox>

PropertyTabAutosave::PropertyTabAutosave(PropertyBox* pPropertyBox) : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    pCheckBoxAutosave = new QCheckBox(tr("Autosave every:"), this);
    pCheckBoxAutosave->setGeometry(30, 30, 100, 20);
    pSpinBoxInterval = new QSpinBox(this);
    // QRect::right() is left + width - 1, hence the + 1; the 5 is the gap. The check box ends at
    // 129, so the spin box starts at 135; that one ends at 187, so the text starts at 193.
    pSpinBoxInterval->setGeometry(pCheckBoxAutosave->geometry().right() + 1 + 5, 27, 53, 25);
    // The range also limits the stored value set below: 20000 would show as 9999.
    pSpinBoxInterval->setRange(0, 9999);
    pSpinBoxInterval->setValue(10);
    PropertyTabControls::label(this, tr("minutes."),
                               QRect(pSpinBoxInterval->geometry().right() + 1 + 5, 26, 165, 25));
    pCheckBoxAsk = new QCheckBox(tr("Ask before automatically saving a database."), this);
    pCheckBoxAsk->setGeometry(30, 70, 271, 20);

    MySettings aSettings;
    pCheckBoxAutosave->setChecked(aSettings.isAutoSaveEnabled());
    pCheckBoxAsk->setChecked(aSettings.isAskBeforeAutosave());
    const int iInterval = aSettings.getAutoSaveInterval();
    pSpinBoxInterval->setValue(iInterval);
    // An interval of 0 starts no timer: autosave is off, whatever the switch says.
    if (iInterval < 1)
        pCheckBoxAutosave->setChecked(false);

    connect(pCheckBoxAutosave, &QCheckBox::clicked, this, &PropertyTabAutosave::changeHdl);
    connect(pCheckBoxAsk, &QCheckBox::clicked, this, &PropertyTabAutosave::changeHdl);
    // valueChanged also fires when code sets the value, unlike clicked, so this connection must
    // come after the setValue calls. QOverload picks the int version of the signal where there are
    // several.
    connect(pSpinBoxInterval, QOverload<int>::of(&QSpinBox::valueChanged), this, &PropertyTabAutosave::changeHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

void PropertyTabAutosave::changeHdl()
{
    showApplyButton(true);
}

// Returns true without writing when nothing has changed. Otherwise all three values are passed on,
// whichever of them was edited.
bool PropertyTabAutosave::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    // The main window stores both and passes them to every open database.
    if (pAppWin)
    {
        pAppWin->setAutoSaveInterval(pSpinBoxInterval->value());
        pAppWin->enableAutoSave(pCheckBoxAutosave->isChecked());
    }
    else
    {
        MySettings aSettings;
        aSettings.setAutoSaveInterval(pSpinBoxInterval->value());
        aSettings.enableAutoSave(pCheckBoxAutosave->isChecked());
    }
    // Written directly even when the main window exists, since the calls above do not pass this
    // value to it.
    MySettings().setAskBeforeAutosave(pCheckBoxAsk->isChecked());
    resetDirty();
    return true;
    QM_GUARD_END(false)
}
