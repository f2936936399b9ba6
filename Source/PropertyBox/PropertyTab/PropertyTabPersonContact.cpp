/*
 * Shows and edits how a person is reached and which languages they speak. The constructor builds
 * the controls, fills the language box and list, calls setPerson and then connects the signals.
 * The change slots only raise the Apply button; apply writes the text fields the user modified,
 * but the languages each time it gets past its first test. Preferred and additional languages are
 * one list in the Person, with the preferred one in front, which setPerson takes apart and apply
 * puts together again.
 */
#include "PropertyBox/PropertyTab/PropertyTabPersonContact.h"

#include "AppWin/AppWin.h"
#include "International/Language.h"
#include "International/Languages.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>

namespace
{
// Entries carry their Language as a void pointer. An entry without such data, or no current entry
// at all, gives null, so callers must allow for it.
Language* languageOf(const QVariant& aData)
{
    return static_cast<Language*>(aData.value<void*>());
}
} // namespace

// Adds one labelled row. The edit is 4 pixels taller than the label and starts 1 pixel higher, so
// the two texts line up; rows 25 pixels apart leave 5 pixels between the edits.
QLineEdit* PropertyTabPersonContact::field(const QString& strLabel, int iY)
{
    auto* pLabel = new QLabel(strLabel, this);
    pLabel->setGeometry(4, iY, 94, 16);
    auto* pEdit = new QLineEdit(this);
    pEdit->setGeometry(103, iY - 1, 318, 20);
    return pEdit;
}

PropertyTabPersonContact::PropertyTabPersonContact(PropertyBox* pPropertyBox, Person* pNewPerson)
    : PropertyTab(pPropertyBox, 315)
{
    QM_GUARD_BEGIN
    resize(427, 315);
    bIgnoreChanges = true;
    pLineEditEMail = field(tr("E-mail:"), 15);
    pLineEditTelephone = field(tr("Telephone:"), 40);
    pLineEditMobile = field(tr("Mobile number:"), 65);
    pLineEditFax = field(tr("Fax:"), 90);
    pLineEditURL = field(tr("URL:"), 115);

    pGroupBoxLanguages = new QGroupBox(tr("Languages"), this);
    pGroupBoxLanguages->setGeometry(4, 145, 417, 171);
    pGroupBoxLanguages->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    // The language controls are children of the page, not of the group box, so their coordinates
    // are page coordinates. Being created after the group box, they lie above it.
    auto* pLabelPreferred = new QLabel(tr("Preferred:"), this);
    pLabelPreferred->setGeometry(16, 165, 94, 16);
    pComboBoxPreferred = new QComboBox(this);
    pComboBoxPreferred->setGeometry(103, 163, 316, 20);
    auto* pLabelAdditional = new QLabel(tr("Additional ones:"), this);
    pLabelAdditional->setGeometry(16, 190, 94, 16);
    pListAdditional = new QListWidget(this);
    pListAdditional->setGeometry(103, 188, 316, 123);
    pListAdditional->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (pAppWin)
    {
        pAppWin->getLanguages().addLanguagesToComboBox(pComboBoxPreferred, true);
        pAppWin->getLanguages().addLanguagesToListWidget(pListAdditional, true);
    }
    // Sorts the entries just added. Rows therefore say nothing about a language, and both
    // setPerson and apply identify it by the entry's data.
    pListAdditional->setSortingEnabled(true);

    // Comes after the language lists are filled, since it can select only entries that exist, and
    // before the connects, so the first fill triggers no slot.
    setPerson(pNewPerson);

    for (QLineEdit* pEdit : {pLineEditEMail, pLineEditTelephone, pLineEditMobile, pLineEditFax, pLineEditURL})
        connect(pEdit, &QLineEdit::textEdited, this, &PropertyTabPersonContact::changeHdl);
    connect(pListAdditional, &QListWidget::itemSelectionChanged, this, &PropertyTabPersonContact::changeHdlLanguage);
    connect(pComboBoxPreferred, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { changeHdlLanguage(); });
    connect(pComboBoxPreferred, &QComboBox::editTextChanged, this, &PropertyTabPersonContact::changeHdlLanguage);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

Person* PropertyTabPersonContact::getPerson() const
{
    return pPerson;
}

// Fills the page from a person and drops pending edits; null empties and disables it.
void PropertyTabPersonContact::setPerson(Person* pNewPerson)
{
    QM_GUARD_BEGIN
    resetDirty();
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pPerson = pNewPerson;
    // Selecting rows below would otherwise emit itemSelectionChanged, and changeHdlLanguage would
    // take the filling for a user's edit. The block lasts until the method returns.
    const QSignalBlocker aBlockList(pListAdditional);
    if (!pPerson)
    {
        for (QLineEdit* pEdit : {pLineEditEMail, pLineEditTelephone, pLineEditMobile, pLineEditFax, pLineEditURL})
            pEdit->clear();
        pComboBoxPreferred->setCurrentIndex(-1);
        pComboBoxPreferred->setEditText(QString());
        pListAdditional->clearSelection();
        setEnabled(false);
        bIgnoreChanges = bWasFilling;
        return;
    }
    setEnabled(true);
    pLineEditEMail->setText(pPerson->getEMailAddress());
    pLineEditTelephone->setText(pPerson->getTelephoneNumbers().join(QStringLiteral("; ")));
    pLineEditMobile->setText(pPerson->getMobileNumber());
    pLineEditFax->setText(pPerson->getFax());
    pLineEditURL->setText(pPerson->getURL());
    for (QLineEdit* pEdit : {pLineEditEMail, pLineEditTelephone, pLineEditMobile, pLineEditFax, pLineEditURL})
        pEdit->setCursorPosition(0);
    pListAdditional->clearSelection();
    // The first language goes to the preferred box, and all of them, the first included, are
    // selected in the list. For German and French the box shows German and the list marks both.
    const QList<Language*> listLanguages = pPerson->getLanguages();
    if (listLanguages.isEmpty())
        pComboBoxPreferred->setCurrentIndex(-1);
    else
    {
        for (int i = 0; i < pComboBoxPreferred->count(); ++i)
            if (languageOf(pComboBoxPreferred->itemData(i)) == listLanguages.first())
            {
                pComboBoxPreferred->setCurrentIndex(i);
                break;
            }
        for (int i = 0; i < pListAdditional->count(); ++i)
        {
            Language* pLanguage = languageOf(pListAdditional->item(i)->data(Qt::UserRole));
            if (pLanguage && listLanguages.contains(pLanguage))
                pListAdditional->item(i)->setSelected(true);
        }
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabPersonContact::changeHdl()
{
    if (pPerson)
        showApplyButton(true);
}

// Serves the box and the list alike. No flag is kept for languages, because apply rebuilds the
// whole list anyway.
void PropertyTabPersonContact::changeHdlLanguage()
{
    if (pPerson)
        showApplyButton(true);
}

bool PropertyTabPersonContact::apply()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Nothing to write counts as success, as does a person already deleted from the database.
    if (!isDirty() || !pPerson || !pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pPerson))
        return true;
    bool bResult = true;
    QList<Language*> listLanguages;
    // The preferred language has to go in first, since its place in the list is all that marks it.
    // With none chosen, the first selected row leads instead.
    if (Language* pPreferred = languageOf(pComboBoxPreferred->currentData()))
        listLanguages << pPreferred;
    for (int i = 0; i < pListAdditional->count(); ++i)
    {
        QListWidgetItem* pEntry = pListAdditional->item(i);
        Language* pLanguage = languageOf(pEntry->data(Qt::UserRole));
        // The contains test keeps the preferred language from being added twice: with German
        // preferred and German and French selected, the result is German, French. The additional
        // ones follow in the order of the sorted list.
        if (pEntry->isSelected() && pLanguage && !listLanguages.contains(pLanguage))
            listLanguages << pLanguage;
    }
    // The setter is called before bResult is looked at, here and below, so one refused value does
    // not keep the others from being written.
    bResult = pPerson->setLanguages(listLanguages) && bResult;
    if (pLineEditEMail->isModified())
        bResult = pPerson->setEMailAddress(pLineEditEMail->text()) && bResult;
    if (pLineEditTelephone->isModified())
    {
        // Trimming removes the blank that setPerson puts after each ';'. Empty parts are kept:
        // "123; ;456" becomes "123", "" and "456".
        QStringList strListNumbers = pLineEditTelephone->text().split(QRegularExpression(QStringLiteral("[,;]")));
        for (QString& strNumber : strListNumbers)
            strNumber = strNumber.trimmed();
        bResult = pPerson->setTelephoneNumbers(strListNumbers) && bResult;
    }
    if (pLineEditMobile->isModified())
        bResult = pPerson->setMobileNumber(pLineEditMobile->text()) && bResult;
    if (pLineEditFax->isModified())
        bResult = pPerson->setFax(pLineEditFax->text()) && bResult;
    if (pLineEditURL->isModified())
        bResult = pPerson->setURL(pLineEditURL->text()) && bResult;
    // A refusal leaves the page dirty, so that another apply does not stop at the first test.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Discards unapplied edits by showing the same person's stored values again.
void PropertyTabPersonContact::reload()
{
    setPerson(pPerson);
}
