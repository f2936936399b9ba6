/*
 * Lays out a person's basic data at fixed pixel positions, fills the form from a Person and writes
 * the edits back. The constructor creates the controls, lets setPerson fill them and connects the
 * signals after that. From then on the change slots raise the Apply button, and those for sex,
 * status and country also set a flag. apply reads the controls and calls the person's setters:
 * text fields go by QLineEdit's modified flag, sex, status and country by their own flags, while
 * company and birthday are written whenever apply reaches the setters.
 */
#include "PropertyBox/PropertyTab/PropertyTabPersonBasics.h"

#include "AppWin/AppWin.h"
#include "International/Countries.h"
#include "International/Country.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace
{
// The field split at every ',' and ';', empty parts kept.
QStringList splitKeepingEmpty(const QString& strText)
{
    // Parts are not trimmed: "Ann Lee,;A. Lee" gives "Ann Lee", "" and "A. Lee", and a blank after
    // a separator stays at the front of the next part.
    return strText.split(QRegularExpression(QStringLiteral("[,;]")));
}
} // namespace

// Coordinates are relative to the page, which owns the label as its parent. Callers keep the
// returned pointer only where the label is needed later.
QLabel* PropertyTabPersonBasics::label(const QString& strText, int iX, int iY, int iWidth)
{
    auto* pLabel = new QLabel(strText, this);
    pLabel->setGeometry(iX, iY, iWidth, 16);
    return pLabel;
}

QLineEdit* PropertyTabPersonBasics::lineEdit(int iX, int iY, int iWidth)
{
    auto* pEdit = new QLineEdit(this);
    pEdit->setGeometry(iX, iY, iWidth, 20);
    return pEdit;
}

PropertyTabPersonBasics::PropertyTabPersonBasics(PropertyBox* pPropertyBox, Person* pNewPerson)
    : PropertyTab(pPropertyBox, 312)
{
    QM_GUARD_BEGIN
    resize(427, 312);
    // Stays true through the first fill: setPerson puts back the value it found, so the flag drops
    // only at the end of the constructor.
    bIgnoreChanges = true;
    OrganizationDB* pOrgaDB = pNewPerson ? pNewPerson->getOrgaDB() : nullptr;
    // One of the two permissions is enough for the plural labels and the tip on both fields.
    // Without a person there is no database to ask, and the singular wording is used.
    const bool bMultiple =
        pOrgaDB && (pOrgaDB->canAPersonHaveMultipleFullNames() || pOrgaDB->canAPersonOrMaterialHaveMultipleShortNames());

    auto* pLabelGender = label(tr("Gender:"), 4, 3, 97);
    Q_UNUSED(pLabelGender)
    pRadioFemale = new QRadioButton(tr("female"), this);
    pRadioFemale->setGeometry(103, 0, 99, 20);
    pRadioMale = new QRadioButton(tr("male"), this);
    pRadioMale->setGeometry(222, 0, 119, 20);
    // Plain siblings: a person may have neither button checked.
    pRadioFemale->setAutoExclusive(false);
    pRadioMale->setAutoExclusive(false);

    label(tr("Salutation:"), 4, 26, 94);
    pLineEditSalutation = lineEdit(103, 25, 113);
    label(tr("Title:"), 225, 26, 91);
    pLineEditTitle = lineEdit(306, 25, 115);
    label(tr("First name:"), 4, 49, 94);
    pLineEditFirstName = lineEdit(103, 48, 113);
    label(tr("Initial:"), 225, 49, 91);
    pLineEditMiddleInitials = lineEdit(306, 48, 115);
    label(tr("Last name:"), 4, 72, 94);
    pLineEditLastName = lineEdit(103, 71, 318);
    pLabelUserNames = label(bMultiple ? tr("User names:") : tr("User name:"), 4, 95, 94);
    pLineEditUserNames = lineEdit(103, 93, 318);
    pLabelShortNames = label(bMultiple ? tr("Short name(s):") : tr("Short name:"), 4, 134, 94);
    pLineEditShortNames = lineEdit(103, 131, 113);
    if (bMultiple)
    {
        const QString strTip = tr("Separate multiple names with ';'");
        for (QWidget* pWidget : {static_cast<QWidget*>(pLabelUserNames), static_cast<QWidget*>(pLineEditUserNames),
                                 static_cast<QWidget*>(pLabelShortNames), static_cast<QWidget*>(pLineEditShortNames)})
        {
            pWidget->setToolTip(strTip);
            pWidget->setStatusTip(strTip);
        }
    }
    label(tr("Login:"), 225, 134, 91);
    pLineEditLogin = lineEdit(304, 131, 115);

    pLabelBirthday = label(tr("Birthday:"), 4, 158, 94);
    pCheckBoxUnknown = new QCheckBox(tr("unknown"), this);
    // The width follows the translated text, plus 20 pixels for the box itself. The date field
    // starts 5 pixels after it: with a 50 pixel text the check box is 70 wide, right() is 103 + 70
    // - 1 = 172, and the date field begins at x = 178.
    pCheckBoxUnknown->setGeometry(103, 156, pCheckBoxUnknown->fontMetrics().horizontalAdvance(pCheckBoxUnknown->text()) + 20,
                                  20);
    pDateEditBirthday = new QDateEdit(this);
    pDateEditBirthday->setGeometry(pCheckBoxUnknown->geometry().right() + 1 + 5, 156, 90, 20);
    pDateEditBirthday->setCalendarPopup(true);
    // QDateEdit's own default minimum lies in 1752; an earlier birthday would be moved up to that
    // limit when shown and then written back by apply.
    pDateEditBirthday->setMinimumDate(QDate(100, 1, 1));
    // The whole date fits the field only in the short numeric form.
    QString strDateFormat = QLocale().dateFormat(QLocale::ShortFormat);
    // Catches "MMMM" as well, so a locale format with a month name, such as "d MMM yyyy", gives
    // way to the all-numeric one.
    if (strDateFormat.contains(QLatin1String("MMM")))
        strDateFormat = QStringLiteral("yyyy-MM-dd");
    pDateEditBirthday->setDisplayFormat(strDateFormat);
    pDateEditBirthday->setStatusTip(tr("Please enter a valid date"));
    pDateEditBirthday->setToolTip(tr("Please enter a valid date"));

    label(tr("Position:"), 4, 196, 94);
    pLineEditPosition = lineEdit(103, 194, 318);
    label(tr("Status:"), 4, 219, 94);
    pComboBoxStatus = new QComboBox(this);
    pComboBoxStatus->setGeometry(103, 217, 113, 20);
    pComboBoxStatus->setInsertPolicy(QComboBox::InsertAlphabetically);
    label(tr("Employee id:"), 225, 219, 91);
    pLineEditEmployeeID = new QLineEdit(this);
    pLineEditEmployeeID->setGeometry(304, 217, 113, 20);
    label(tr("Company:"), 4, 242, 94);
    pComboBoxCompany = new QComboBox(this);
    pComboBoxCompany->setGeometry(103, 240, 318, 20);
    pComboBoxCompany->setEditable(true);
    pComboBoxCompany->setInsertPolicy(QComboBox::InsertAlphabetically);
    label(tr("Location:"), 4, 265, 94);
    pLineEditLocation = lineEdit(103, 263, 318);
    label(tr("Country:"), 4, 290, 94);
    pComboBoxCountry = new QComboBox(this);
    pComboBoxCountry->setGeometry(103, 289, 220, 20);

    // Without a person there is no database, and the status and company lists stay empty.
    if (pOrgaDB)
    {
        pOrgaDB->addPersonStatusLabels(pComboBoxStatus);
        {
            const QSignalBlocker aBlocker(pComboBoxStatus);
            // Lets the user choose no status. apply looks at the empty text, which it turns into
            // -1, and not at the 0 stored here.
            pComboBoxStatus->addItem(QString(), 0);
        }
        const QSignalBlocker aBlocker(pComboBoxCompany);
        pComboBoxCompany->clear();
        // The box is left with no selection and an empty text before the companies come in;
        // setPerson then picks the person's own company.
        pComboBoxCompany->setCurrentIndex(-1);
        pComboBoxCompany->setEditText(QString());
        pOrgaDB->addCompanies(pComboBoxCompany);
    }
    if (pAppWin)
        pAppWin->getCountries().addCountriesToComboBox(pComboBoxCountry, true, false);

    // Has to come after the lists are filled, because setPerson finds company, status and country
    // by searching the boxes, and before the connects, so that the first fill reaches no change
    // slot.
    setPerson(pNewPerson);

    // textEdited reports typing but not setText, so filling the fields in setPerson does not count
    // as a change.
    for (QLineEdit* pEdit : {pLineEditUserNames, pLineEditFirstName, pLineEditMiddleInitials, pLineEditLastName,
                             pLineEditShortNames, pLineEditLogin, pLineEditEmployeeID, pLineEditSalutation,
                             pLineEditTitle, pLineEditPosition, pLineEditLocation})
        connect(pEdit, &QLineEdit::textEdited, this, &PropertyTabPersonBasics::changeHdl);
    // Shared by both radio buttons. It runs after the other button has been cleared, so the pair
    // is already consistent when the change is reported.
    auto sexClicked = [this]() {
        if (bIgnoreChanges)
            return;
        bSexChanged = true;
        changeHdl();
    };
    // Plain siblings that still act as a choice of one.
    connect(pRadioFemale, &QRadioButton::clicked, this, [this, sexClicked]() {
        if (pRadioFemale->isChecked())
            pRadioMale->setChecked(false);
        sexClicked();
    });
    connect(pRadioMale, &QRadioButton::clicked, this, [this, sexClicked]() {
        if (pRadioMale->isChecked())
            pRadioFemale->setChecked(false);
        sexClicked();
    });
    connect(pDateEditBirthday, &QDateEdit::dateChanged, this, &PropertyTabPersonBasics::changeHdl);
    connect(pCheckBoxUnknown, &QCheckBox::stateChanged, this, &PropertyTabPersonBasics::checkBoxUnknownBirthdayHdl);
    connect(pComboBoxCountry, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { changeHdlCountry(pComboBoxCountry->currentText()); });
    connect(pComboBoxStatus, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { changeHdlStatus(pComboBoxStatus->currentText()); });
    connect(pComboBoxCompany, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { changeHdlCompany(pComboBoxCompany->currentText()); });
    // The company can be typed freely as well as picked, and typing alone does not change the
    // index, so the edit text needs its own connection.
    connect(pComboBoxCompany, &QComboBox::editTextChanged, this, &PropertyTabPersonBasics::changeHdlCompany);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Null when the page has no person, and also once the person shown has been destroyed, because the
// QPointer clears itself.
Person* PropertyTabPersonBasics::getPerson() const
{
    return pPerson;
}

// Shows another person, or the same one afresh, and drops pending edits along with the change
// flags. Null empties and disables the page.
void PropertyTabPersonBasics::setPerson(Person* pNewPerson)
{
    QM_GUARD_BEGIN
    resetDirty();
    // Saved and restored rather than set to false, since the constructor calls this while its own
    // filling is still under way.
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pPerson = pNewPerson;
    bSexChanged = false;
    bStatusChanged = false;
    bCountryChanged = false;
    const QList<QLineEdit*> listEdits = {pLineEditUserNames, pLineEditFirstName,  pLineEditMiddleInitials,
                                         pLineEditLastName,  pLineEditShortNames, pLineEditLogin,
                                         pLineEditEmployeeID, pLineEditSalutation, pLineEditTitle,
                                         pLineEditPosition,  pLineEditLocation};
    if (!pPerson)
    {
        for (QLineEdit* pEdit : listEdits)
            pEdit->clear();
        pRadioFemale->setChecked(false);
        pRadioMale->setChecked(false);
        pDateEditBirthday->clear();
        pComboBoxStatus->setCurrentIndex(-1);
        pComboBoxCountry->setCurrentIndex(-1);
        pComboBoxCompany->setCurrentIndex(-1);
        pComboBoxCompany->setEditText(QString());
        // A disabled page takes no input, so nothing can be entered while there is no person to
        // write it to.
        setEnabled(false);
        bIgnoreChanges = bWasFilling;
        return;
    }
    setEnabled(true);
    // Joined without a blank because splitKeepingEmpty does not trim: "Ann Lee" and "A. Lee" show
    // as "Ann Lee,A. Lee" and split back into the same two names.
    pLineEditUserNames->setText(pPerson->getFullNames().join(QStringLiteral(",")));
    pLineEditFirstName->setText(pPerson->getFirstName());
    pLineEditMiddleInitials->setText(pPerson->getMiddleInitials());
    pLineEditLastName->setText(pPerson->getLastName());
    pLineEditShortNames->setText(pPerson->getShortNames().join(QStringLiteral("; ")));
    pLineEditLogin->setText(pPerson->getLogin());
    pLineEditEmployeeID->setText(pPerson->getEmployeeID());
    pLineEditSalutation->setText(pPerson->getSalutation());
    pLineEditTitle->setText(pPerson->getTitle());
    pLineEditPosition->setText(pPerson->getPosition());
    pLineEditLocation->setText(pPerson->getLocations().join(QStringLiteral("; ")));
    // setText leaves the fields unmodified: only user edits are written.
    for (QLineEdit* pEdit : listEdits)
        pEdit->setCursorPosition(0);

    // A company missing from the list gives index -1. Selecting an index replaces the edit text,
    // so the stored name has to be set afterwards; in the other order an unlisted company would
    // vanish from the field and apply would write an empty one.
    pComboBoxCompany->setCurrentIndex(
        pComboBoxCompany->findText(pPerson->getCompany(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    pComboBoxCompany->setEditText(pPerson->getCompany());

    // The date field is enabled or disabled here directly, since setChecked emits no signal when
    // the check box already has that state, and during construction the slot is not connected yet.
    if (pPerson->isBirthdaySet())
    {
        pCheckBoxUnknown->setChecked(false);
        pDateEditBirthday->setDate(pPerson->getBirthday());
        pDateEditBirthday->setEnabled(true);
    }
    else
    {
        pCheckBoxUnknown->setChecked(true);
        pDateEditBirthday->setEnabled(false);
    }

    // Another stored sex leaves both buttons off; it is kept because bSexChanged stays false until
    // a button is clicked.
    pRadioMale->setChecked(pPerson->getSex() == SEX_MALE);
    pRadioFemale->setChecked(pPerson->getSex() == SEX_FEMALE);

    // An empty status and one the box does not list both end at index -1, with nothing selected.
    const QString strStatus = pPerson->getStatus4Display();
    pComboBoxStatus->setCurrentIndex(
        strStatus.isEmpty() ? -1 : pComboBoxStatus->findText(strStatus, Qt::MatchExactly | Qt::MatchCaseSensitive));

    const int iLanguage = pAppWin ? static_cast<int>(pAppWin->getApplicationLanguage()) : 0;
    // The name is matched exactly, including case, against the box's entries, so it is asked for
    // in the application's language; without a main window language 0 is used.
    const QString strCountry = pPerson->getCountryAsString(iLanguage);
    pComboBoxCountry->setCurrentIndex(pComboBoxCountry->findText(strCountry, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (pComboBoxCountry->isEditable())
        pComboBoxCountry->setEditText(strCountry);
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// Raises the button without noting which field changed; for text fields apply finds that out from
// isModified.
void PropertyTabPersonBasics::changeHdl()
{
    if (pPerson)
        showApplyButton(true);
}

// The text passed in is not needed, as apply reads the box itself. The flag stays set until the
// next setPerson, even if the user goes back to the first choice.
void PropertyTabPersonBasics::changeHdlCountry(const QString&)
{
    if (bIgnoreChanges || !pPerson)
        return;
    bCountryChanged = true;
    showApplyButton(true);
}

void PropertyTabPersonBasics::changeHdlStatus(const QString&)
{
    if (bIgnoreChanges || !pPerson)
        return;
    bStatusChanged = true;
    showApplyButton(true);
}

void PropertyTabPersonBasics::changeHdlCompany(const QString&)
{
    if (pPerson)
        showApplyButton(true);
}

// Keeps the date field usable only while the birthday counts as known. Its date is not erased, so
// unchecking the box brings the earlier entry back into use.
void PropertyTabPersonBasics::checkBoxUnknownBirthdayHdl()
{
    pDateEditBirthday->setEnabled(!pCheckBoxUnknown->isChecked());
    if (pPerson)
        showApplyButton(true);
}

// Returns false when the user name is empty or a setter refuses its value, and true when all went
// in or there was nothing to write.
bool PropertyTabPersonBasics::apply()
{
    QM_GUARD_BEGIN
    if (pLineEditUserNames->text().isEmpty())
    {
        if (pAppWin)
            pAppWin->myWait(false, QString(), 0);
        Prompter::information(this, tr("Applying Changes..."), tr("There must be a user name given for this person."));
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    // A clean page, a missing person or database and a person already deleted count as success.
    // The null tests come first because the deletion test is given the person.
    if (!isDirty() || !pPerson || !pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pPerson))
        return true;

    ENUM_SEX eSex = SEX_NOT_SPECIFIED;
    if (pRadioFemale->isChecked())
        eSex = SEX_FEMALE;
    else if (pRadioMale->isChecked())
        eSex = SEX_MALE;
    // An unknown birthday is passed on as an invalid QDate, whatever date the disabled field still
    // holds.
    const QDate aBirthday = pCheckBoxUnknown->isChecked() ? QDate() : pDateEditBirthday->date();
    const QString strStatus = pComboBoxStatus->currentText();
    const int iStatus = strStatus.isEmpty() ? -1 : pOrgaDB->getPersonStatusFromLabel(strStatus);
    // The entry's data holds the Country as a void pointer. An empty text means no country and is
    // passed on as null.
    Country* pCountry = pComboBoxCountry->currentText().isEmpty()
                            ? nullptr
                            : static_cast<Country*>(pComboBoxCountry->currentData().value<void*>());

    // Each setter stands left of the && so that it runs even after an earlier refusal. If the
    // first name is refused and the last name accepted, the last name is stored and the result is
    // still false; nothing is rolled back here.
    bool bResult = true;
    if (pLineEditUserNames->isModified())
        bResult = pPerson->setFullNames(splitKeepingEmpty(pLineEditUserNames->text()), true) && bResult;
    if (pLineEditFirstName->isModified())
        bResult = pPerson->setFirstName(pLineEditFirstName->text(), true) && bResult;
    if (pLineEditMiddleInitials->isModified())
        bResult = pPerson->setMiddleInitials(pLineEditMiddleInitials->text(), true) && bResult;
    if (pLineEditLastName->isModified())
        bResult = pPerson->setLastName(pLineEditLastName->text(), true) && bResult;
    // Only ';' separates short names, so a comma stays part of the name, unlike in the user names
    // field.
    if (pLineEditShortNames->isModified())
        bResult = pPerson->setShortNames(pLineEditShortNames->text().split(QLatin1Char(';')), true) && bResult;
    if (pLineEditPosition->isModified())
        bResult = pPerson->setPosition(pLineEditPosition->text()) && bResult;
    if (bCountryChanged)
        bResult = pPerson->setCountry(pCountry) && bResult;
    if (pLineEditLogin->isModified())
        bResult = pPerson->setLogin(pLineEditLogin->text()) && bResult;
    if (pLineEditEmployeeID->isModified())
        bResult = pPerson->setEmployeeID(pLineEditEmployeeID->text()) && bResult;
    if (pLineEditSalutation->isModified())
        bResult = pPerson->setSalutation(pLineEditSalutation->text()) && bResult;
    if (pLineEditTitle->isModified())
        bResult = pPerson->setTitle(pLineEditTitle->text()) && bResult;
    if (pLineEditLocation->isModified())
    {
        // SkipEmptyParts drops "" but not blanks, hence the second test: "Berlin; , Rome" splits
        // into "Berlin", " " and " Rome" and is stored as "Berlin" and "Rome". A cleared field
        // gives an empty list.
        QStringList strListLocations;
        for (const QString& strPart : pLineEditLocation->text().split(QRegularExpression(QStringLiteral("[,;]")),
                                                                      Qt::SkipEmptyParts))
            if (!strPart.trimmed().isEmpty())
                strListLocations << strPart.trimmed();
        bResult = pPerson->setLocations(strListLocations) && bResult;
    }
    // Neither company nor birthday has a change flag, so both are passed on even when only another
    // field was edited. The fill in setPerson must therefore show them faithfully.
    bResult = pPerson->setCompany(pComboBoxCompany->currentText()) && bResult;
    bResult = pPerson->setBirthday(aBirthday) && bResult;
    if (bSexChanged)
        bResult = pPerson->setSex(eSex) && bResult;
    if (bStatusChanged)
        bResult = pPerson->setStatus(iStatus) && bResult;
    // After a refusal the page stays dirty, so the next apply does not return early but tries
    // again.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Fills the page again from the same person, which discards unapplied edits. If that person has
// been destroyed meanwhile, the pointer is null and the page is emptied and disabled.
void PropertyTabPersonBasics::reload()
{
    setPerson(pPerson);
}
