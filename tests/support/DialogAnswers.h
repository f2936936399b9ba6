#pragma once
// Answers to the program's own modal dialogs for ModalDriver: what a user
// would do in the unknown-name question, the "object exists" notice and the
// paste questions, and the texts of them that tests look at.

#include "Dialogs/DlgAskWhatToPaste.h"
#include "Dialogs/DlgIdenticalShortNames.h"
#include "Dialogs/DlgObjectExists.h"
#include "Dialogs/DlgPastingExistingObject.h"
#include "Dialogs/DlgUnknownObject.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace DialogAnswers
{
// Records what these dialogs showed: the unknown-name question its first
// field; the notice its message; the name question the proposed name; the
// short-name question its message (text 0) and its field (text 1).
inline void recordTexts(ModalDriver* pDriver)
{
    pDriver->record([](DlgUnknownObject* pDialog) { return pDialog->getEdit(0)->text(); });
    pDriver->record([](DlgObjectExists* pDialog) { return pDialog->getMessageLabel()->text(); });
    pDriver->record([](DlgPastingExistingObject* pDialog) { return pDialog->getName(); });
    pDriver->record([](DlgIdenticalShortNames* pDialog) { return pDialog->getMessageLabel()->text(); });
    pDriver->record([](DlgIdenticalShortNames* pDialog) { return pDialog->getShortNamesEdit()->text(); });
}

// ---- the unknown-name question ----
// OK, creating the item under the shown (or here typed) first field.
inline ModalDriver::ActionFor<DlgUnknownObject> unknownOk(bool bGenerate = false,
                                                          const QString& strFirstField = QString())
{
    return [bGenerate, strFirstField](DlgUnknownObject* pDialog) {
        if (!strFirstField.isNull())
            pDialog->getEdit(0)->setText(strFirstField);
        pDialog->getGenerateBox()->setChecked(bGenerate);
        pDialog->getOKButton()->click();
    };
}
inline ModalDriver::ActionFor<DlgUnknownObject> unknownCancel()
{
    return [](DlgUnknownObject* pDialog) { pDialog->getCancelButton()->click(); };
}

// ---- the "object exists" notice ----
inline ModalDriver::ActionFor<DlgObjectExists> objectExistsOk(bool bConfirmAll)
{
    return [bConfirmAll](DlgObjectExists* pDialog) {
        pDialog->getConfirmAllBox()->setChecked(bConfirmAll);
        pDialog->getOKButton()->click();
    };
}

// ---- the relations question ----
// OK with exactly these boxes checked.
inline ModalDriver::ActionFor<DlgAskWhatToPaste> pasteWith(const QList<DlgAskWhatToPaste::PASTE_BOX>& aListChecked)
{
    return [aListChecked](DlgAskWhatToPaste* pDialog) {
        for (int i = 0; i < DlgAskWhatToPaste::PB_COUNT; ++i)
            pDialog->getCheckBox(DlgAskWhatToPaste::PASTE_BOX(i))
                ->setChecked(aListChecked.contains(DlgAskWhatToPaste::PASTE_BOX(i)));
        pDialog->getOKButton()->click();
    };
}
inline ModalDriver::ActionFor<DlgAskWhatToPaste> pasteAsShown()
{
    return [](DlgAskWhatToPaste* pDialog) { pDialog->getOKButton()->click(); };
}
inline ModalDriver::ActionFor<DlgAskWhatToPaste> pasteCancel()
{
    return [](DlgAskWhatToPaste* pDialog) { pDialog->getCancelButton()->click(); };
}

// ---- the name question ----
// A disabled Insert does nothing: the dialog is then closed, so that the
// test goes on (and fails on what it expects).
inline void clickInsert(DlgPastingExistingObject* pDialog)
{
    pDialog->getInsertButton()->click();
    if (pDialog->isVisible())
        pDialog->reject();
}
// Types the name (as a user would, so that Insert follows) and inserts.
inline ModalDriver::ActionFor<DlgPastingExistingObject> insertAs(const QString& strName)
{
    return [strName](DlgPastingExistingObject* pDialog) {
        pDialog->getNameEdit()->selectAll();
        QTest::keyClicks(pDialog->getNameEdit(), strName);
        clickInsert(pDialog);
    };
}
// Inserts under the shown name followed by the suffix.
inline ModalDriver::ActionFor<DlgPastingExistingObject> insertWithSuffix(const QString& strSuffix)
{
    return [strSuffix](DlgPastingExistingObject* pDialog) {
        pDialog->getNameEdit()->end(false);
        QTest::keyClicks(pDialog->getNameEdit(), strSuffix);
        clickInsert(pDialog);
    };
}
inline ModalDriver::ActionFor<DlgPastingExistingObject> doNotInsert()
{
    return [](DlgPastingExistingObject* pDialog) { pDialog->getDoNotInsertButton()->click(); };
}

// ---- the short-name question ----
// OK with this text in the field (a null text leaves the field as shown).
inline ModalDriver::ActionFor<DlgIdenticalShortNames> shortNamesOk(const QString& strText)
{
    return [strText](DlgIdenticalShortNames* pDialog) {
        if (!strText.isNull())
            pDialog->getShortNamesEdit()->setText(strText);
        pDialog->getOKButton()->click();
    };
}
inline ModalDriver::ActionFor<DlgIdenticalShortNames> shortNamesCancel()
{
    return [](DlgIdenticalShortNames* pDialog) { pDialog->getCancelButton()->click(); };
}
} // namespace DialogAnswers
