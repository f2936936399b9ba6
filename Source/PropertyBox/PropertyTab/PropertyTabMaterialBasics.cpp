/*
 * Shows one material resource as a form and writes the user's edits back to it. The constructor
 * builds the controls, fills them through setMaterial() and connects the signals last. After that
 * an edit shows the Apply button and leaves a trace, either the modified state of a line edit or a
 * flag of the page, and apply() reads these traces to pick the setters to call. bIgnoreChanges
 * marks the time in which the code itself fills the controls.
 */
#include "PropertyBox/PropertyTab/PropertyTabMaterialBasics.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Material.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextEdit>

using namespace PropertyTabControls;

namespace
{
// One value per line; ';' and ',' separate values too; empty lines stay.
QStringList linesOf(const QTextEdit* pEdit)
{
    // Blanks stay: "a; b,c" gives "a", " b" and "c". An empty field gives a list with one empty
    // string, not an empty list.
    QString strText = pEdit->toPlainText();
    strText.replace(QRegularExpression(QStringLiteral("[;,]")), QStringLiteral("\n"));
    return strText.split(QLatin1Char('\n'));
}
} // namespace

PropertyTabMaterialBasics::PropertyTabMaterialBasics(PropertyBox* pPropertyBox, Material* pNewMaterial)
    : PropertyTab(pPropertyBox, 344)
{
    QM_GUARD_BEGIN
    resize(427, 344);
    bIgnoreChanges = true;
    OrganizationDB* pOrgaDB = getOrgaDB();
    // If the page has no database, the one of the material resource decides about the short names
    // and fills the type list.
    if (!pOrgaDB && pNewMaterial)
        pOrgaDB = pNewMaterial->getOrgaDB();
    const bool bMultiple = pOrgaDB && pOrgaDB->canAPersonOrMaterialHaveMultipleShortNames();

    label(this, tr("Name:"), QRect(4, 6, 97, 16));
    pLineEditName = lineEdit(this, QRect(103, 3, 318, 20));
    pLabelShortNames = label(this, bMultiple ? tr("Short name(s):") : tr("Short name:"), QRect(4, 29, 97, 16));
    pLineEditShortNames = lineEdit(this, QRect(103, 26, 318, 20));
    pLabelHint = label(this, tr("<font color='blue'>(separate with ';')</font>"), QRect(326, 28, 99, 16));
    pLabelHint->setTextFormat(Qt::RichText);
    if (bMultiple)
    {
        // The hint lies over the right end of the field.
        pLabelHint->raise();
        // The width is 326 - 103 - 2 = 221, so the field ends at x = 324, two pixels before the
        // hint.
        pLineEditShortNames->setGeometry(103, 26, 326 - 103 - 2, 20);
    }
    else
    {
        pLabelHint->hide();
    }
    label(this, tr("Description:"), QRect(4, 55, 100, 16));
    pTextEditDescription = textEdit(this, QRect(103, 51, 318, 34));
    label(this, tr("Resource id:"), QRect(4, 94, 97, 16));
    pLineEditResourceID = lineEdit(this, QRect(103, 90, 318, 20));
    label(this, tr("Capacity:"), QRect(4, 118, 99, 16));
    pSpinBoxCapacity = new QDoubleSpinBox(this);
    pSpinBoxCapacity->setGeometry(103, 115, 89, 20);
    // Must come before setRange(), which rounds its limits to the current decimals: with the
    // default of two, 999999999.999 would become 1000000000.00.
    pSpinBoxCapacity->setDecimals(3);
    // Every capacity a store holds fits, and the "no capacity" value
    // shows as such.
    pSpinBoxCapacity->setRange(fNoCapacity, 999999999.999);
    // Qt shows this text at the minimum of the range, so the range has to start at fNoCapacity.
    pSpinBoxCapacity->setSpecialValueText(tr("no capacity"));
    pSpinBoxCapacity->setValue(0);
    label(this, tr("E-mail address:"), QRect(4, 142, 97, 16));
    pLineEditEMail = lineEdit(this, QRect(103, 139, 318, 20));
    label(this, tr("URL:"), QRect(4, 168, 97, 16));
    pLineEditURL = lineEdit(this, QRect(103, 164, 318, 20));
    label(this, tr("Office phone numbers:"), QRect(4, 194, 97, 39), true)->setWordWrap(true);
    pTextEditPhoneNumbers = textEdit(this, QRect(103, 189, 318, 39));
    label(this, tr("Type:"), QRect(4, 234, 97, 16));
    pListWidgetType = list(this, QRect(103, 229, 318, 57), QAbstractItemView::SingleSelection);
    label(this, tr("Locations:"), QRect(4, 299, 97, 16));
    pTextEditLocations = textEdit(this, QRect(103, 294, 318, 50));
    // The types must be in the list before setMaterial() runs, because it looks for the row of the
    // current type.
    if (pOrgaDB)
        pOrgaDB->addMaterialTypes(pListWidgetType);

    setMaterial(pNewMaterial);

    // textEdited comes only from user input, so the setText() calls of setMaterial() do not reach
    // changeHdl().
    for (QLineEdit* pEdit : {pLineEditName, pLineEditShortNames, pLineEditResourceID, pLineEditURL, pLineEditEMail})
        connect(pEdit, &QLineEdit::textEdited, this, &PropertyTabMaterialBasics::changeHdl);
    for (QTextEdit* pEdit : {pTextEditDescription, pTextEditPhoneNumbers, pTextEditLocations})
        connect(pEdit, &QTextEdit::textChanged, this, &PropertyTabMaterialBasics::changeHdl);
    // valueChanged also follows setValue(), so the flag keeps a fill from counting as an edit.
    connect(pSpinBoxCapacity, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double) {
        if (bIgnoreChanges)
            return;
        bCapacityChanged = true;
        changeHdl();
    });
    connect(pListWidgetType, &QListWidget::itemSelectionChanged, this, [this]() {
        if (bIgnoreChanges)
            return;
        bTypeChanged = true;
        changeHdl();
    });
    // undoAvailable serves as the change flag of a text field: setPlainText() empties the undo
    // history, typing makes undo available, and undoing every step takes it back.
    connect(pTextEditDescription, &QTextEdit::undoAvailable, this, &PropertyTabMaterialBasics::descriptionChangedHdl);
    connect(pTextEditLocations, &QTextEdit::undoAvailable, this, &PropertyTabMaterialBasics::locationsChangedHdl);
    connect(pTextEditPhoneNumbers, &QTextEdit::undoAvailable, this,
            &PropertyTabMaterialBasics::telephoneNumbersChangedHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Also null once the material resource has been destroyed, since a QPointer holds it.
Material* PropertyTabMaterialBasics::getMaterial() const
{
    return pMaterial;
}

void PropertyTabMaterialBasics::setMaterial(Material* pNewMaterial)
{
    QM_GUARD_BEGIN
    resetDirty();
    // The old value comes back at the end, so a call from the constructor leaves the flag set
    // until the constructor is done.
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pMaterial = pNewMaterial;
    bCapacityChanged = false;
    bTypeChanged = false;
    const QList<QLineEdit*> listEdits = {pLineEditName, pLineEditShortNames, pLineEditResourceID, pLineEditURL,
                                         pLineEditEMail};
    {
        const QSignalBlocker aBlocker(pListWidgetType);
        // clearSelection() leaves the current row in place, so that is reset as well.
        pListWidgetType->clearSelection();
        pListWidgetType->setCurrentItem(nullptr);
    }
    if (!pMaterial)
    {
        for (QLineEdit* pEdit : listEdits)
            pEdit->clear();
        for (QTextEdit* pEdit : {pTextEditDescription, pTextEditPhoneNumbers, pTextEditLocations})
            pEdit->clear();
        pSpinBoxCapacity->setValue(0);
    }
    else
    {
        setEnabled(true);
        // setText() also resets the modified state that apply() asks for, so a freshly filled
        // field counts as untouched.
        pLineEditName->setText(pMaterial->getName(false, false, false));
        pLineEditShortNames->setText(pMaterial->getShortNames().join(QStringLiteral("; ")));
        pLineEditResourceID->setText(pMaterial->getMaterialID());
        pTextEditDescription->setPlainText(pMaterial->getDescription());
        pLineEditURL->setText(pMaterial->getURL());
        pTextEditPhoneNumbers->setPlainText(pMaterial->getTelephoneNumbers().join(QLatin1Char('\n')));
        pTextEditLocations->setPlainText(pMaterial->getLocations().join(QLatin1Char('\n')));
        pLineEditEMail->setText(pMaterial->getEMailAddress());
        for (QLineEdit* pEdit : listEdits)
            pEdit->setCursorPosition(0);
        // The box rounds to three decimals: a stored 2.3456 shows as 2.346. bCapacityChanged stays
        // false during the fill, so apply() does not write the rounded value back.
        pSpinBoxCapacity->setValue(pMaterial->getCapacity());
        const QSignalBlocker aBlocker(pListWidgetType);
        Functions::selectListWidgetEntry(pListWidgetType, pMaterial->getTypeDisplayString(), true, true);
    }
    // Reset after the filling, because replacing the texts can itself send undoAvailable.
    bDescriptionChanged = false;
    bLocationsChanged = false;
    bTelephoneNumbersChanged = false;
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabMaterialBasics::changeHdl()
{
    if (pMaterial)
        showApplyButton(true);
}

void PropertyTabMaterialBasics::descriptionChangedHdl(bool bUndoAvailable)
{
    bDescriptionChanged = bUndoAvailable;
}

void PropertyTabMaterialBasics::locationsChangedHdl(bool bUndoAvailable)
{
    bLocationsChanged = bUndoAvailable;
}

void PropertyTabMaterialBasics::telephoneNumbersChangedHdl(bool bUndoAvailable)
{
    bTelephoneNumbersChanged = bUndoAvailable;
}

// Refuses an empty name even when nothing was changed, and returns true when there is nothing to
// write. Otherwise the result is false if a setter failed; the values the other setters wrote are
// not taken back.
bool PropertyTabMaterialBasics::apply()
{
    QM_GUARD_BEGIN
    if (pLineEditName->text().isEmpty())
    {
        AppWin::endWait();
        Prompter::information(this, tr("Applying Changes..."),
                              tr("There must be a name given for this material resource."));
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!isDirty() || !pMaterial || !pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pMaterial))
        return true;
    const QList<QListWidgetItem*> listTypes = pListWidgetType->selectedItems();
    // Without a selected row an empty label is looked up; the result is used only if the type was
    // changed.
    const int iType = pOrgaDB->getMaterialTypeFromLabel(listTypes.isEmpty() ? QString() : listTypes.first()->text());

    bool bResult = true;
    // Each setter stands before "&& bResult", so a failed one does not keep the later ones from
    // running.
    if (pLineEditName->isModified())
        bResult = pMaterial->setName(pLineEditName->text(), true) && bResult;
    if (pLineEditShortNames->isModified())
        bResult = pMaterial->setShortNames(pLineEditShortNames->text().split(QLatin1Char(';')), true) && bResult;
    if (pLineEditResourceID->isModified())
        bResult = pMaterial->setMaterialID(pLineEditResourceID->text()) && bResult;
    if (bDescriptionChanged)
        bResult = pMaterial->setDescription(pTextEditDescription->toPlainText()) && bResult;
    if (pLineEditURL->isModified())
        bResult = pMaterial->setURL(pLineEditURL->text()) && bResult;
    if (pLineEditEMail->isModified())
        bResult = pMaterial->setEMailAddress(pLineEditEMail->text()) && bResult;
    if (bCapacityChanged)
        bResult = pMaterial->setCapacity(pSpinBoxCapacity->value()) && bResult;
    if (bTypeChanged)
        bResult = pMaterial->setType(iType) && bResult;
    if (bLocationsChanged)
        bResult = pMaterial->setLocations(linesOf(pTextEditLocations)) && bResult;
    if (bTelephoneNumbersChanged)
        bResult = pMaterial->setTelephoneNumbers(linesOf(pTextEditPhoneNumbers)) && bResult;
    // After a failure the page stays dirty, so the next apply() tries again.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Drops unsaved edits by filling the form from the material resource again.
void PropertyTabMaterialBasics::reload()
{
    setMaterial(pMaterial);
}
