/*
 * Offers to build a department path from the parts of a person's hierarchical name. The path
 * starts with the units, and two check boxes append the organization and the country; the user may
 * also edit it by hand. Each way of ending stores a detailed answer in iAnswer besides the result
 * code of exec, so that an answer meant for later persons can record which parts to use.
 */
#include "Dialogs/DlgTakeDepartmentFromHierID.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

// The first argument is ignored: the parent is the application window.
DlgTakeDepartmentFromHierID::DlgTakeDepartmentFromHierID(QWidget*, const QString& strFullName,
                                                         const QString& strNewCountry,
                                                         const QString& strNewOrganization,
                                                         const QString& strNewUnits)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      strUnits(strNewUnits), strOrganization(strNewOrganization), strCountry(strNewCountry)
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Inserting Person..."));
    setFixedSize(350, 197);

    pIconLabel = new QLabel(this);
    pIconLabel->setGeometry(4, 0, 42, 49);
    pIconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(42, 49));
    pQuestionLabel = new QLabel(
        tr("There are persons with hierarchical names. Shall departments be created from these name parts?"), this);
    pQuestionLabel->setWordWrap(true);
    pQuestionLabel->setGeometry(50, 15, 297, 33);

    pGroupBox = new QGroupBox(Functions::abbreviateHierName(strFullName), this);
    pGroupBox->setGeometry(4, 49, 345, 112);
    // The controls sit on the dialog at the places of the form, above the box.
    pDepartmentLabel = new QLabel(tr("Department:"), this);
    pDepartmentLabel->setGeometry(7, 75, 57, 16);
    pPathEdit = new QLineEdit(this);
    pPathEdit->setGeometry(67, 72, 274, 20);

    // The name is cut to ten characters and the dots are added in any case: "Headquarters" shows
    // as "Headquarte... " and "Lab" as "Lab... ".
    pOrganizationBox = new QCheckBox(
        tr("The organization '%1' defines the highest department").arg(strOrganization.left(10) + QStringLiteral("... ")),
        this);
    pOrganizationBox->setGeometry(18, 103, 329, 20);
    // An empty part cannot be ticked, so setEditText does not append a bare '/' for it. The
    // country box follows the same rule.
    pOrganizationBox->setEnabled(!strOrganization.isEmpty());
    pCountryBox = new QCheckBox(tr("Include country as a department"), this);
    pCountryBox->setGeometry(27, 131, 319, 20);
    pCountryBox->setEnabled(!strCountry.isEmpty());

    pYesButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&Yes"), this);
    pYesButton->setGeometry(5, 169, 71, 22);
    pYesButton->setDefault(true);
    pNoButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&No"), this);
    pNoButton->setGeometry(87, 169, 71, 22);
    pAlwaysButton = new QPushButton(tr("Yes &always"), this);
    pAlwaysButton->setGeometry(191, 169, 71, 22);
    pNeverButton = new QPushButton(tr("No n&ever"), this);
    pNeverButton->setGeometry(274, 169, 71, 22);

    connect(pYesButton, &QPushButton::clicked, this, &DlgTakeDepartmentFromHierID::accept);
    connect(pNoButton, &QPushButton::clicked, this, &DlgTakeDepartmentFromHierID::reject);
    connect(pNeverButton, &QPushButton::clicked, this, &DlgTakeDepartmentFromHierID::buttonNeverHdl);
    connect(pAlwaysButton, &QPushButton::clicked, this, &DlgTakeDepartmentFromHierID::buttonAlwaysHdl);
    connect(pOrganizationBox, &QCheckBox::clicked, this, &DlgTakeDepartmentFromHierID::setEditText);
    connect(pCountryBox, &QCheckBox::clicked, this, &DlgTakeDepartmentFromHierID::setEditText);
    // textEdited reports typing only, not setText, so filling the path from the check boxes leaves
    // the "Yes always" button enabled.
    connect(pPathEdit, &QLineEdit::textEdited, this, &DlgTakeDepartmentFromHierID::textEditedHdl);
    // Both boxes are still unchecked, so the dialog opens with the units alone.
    setEditText();
    QM_GUARD_END_VOID
}

QString DlgTakeDepartmentFromHierID::getDepartmentPath() const
{
    return pPathEdit ? pPathEdit->text() : QString();
}

void DlgTakeDepartmentFromHierID::accept()
{
    QM_GUARD_BEGIN
    iAnswer = ANSWER_YES;
    done(QMessageBox::Yes);
    QM_GUARD_END_VOID
}

// Escape and the close box also end up here and count as No for this person.
void DlgTakeDepartmentFromHierID::reject()
{
    QM_GUARD_BEGIN
    iAnswer = ANSWER_NO;
    done(QMessageBox::No);
    QM_GUARD_END_VOID
}

void DlgTakeDepartmentFromHierID::buttonNeverHdl()
{
    QM_GUARD_BEGIN
    iAnswer = ANSWER_NEVER;
    done(QMessageBox::Cancel);
    QM_GUARD_END_VOID
}

// Records which boxes are ticked, not the text of the path, so that the same choice can be applied
// to names with other parts.
void DlgTakeDepartmentFromHierID::buttonAlwaysHdl()
{
    QM_GUARD_BEGIN
    const bool bOrganization = pOrganizationBox->isChecked();
    const bool bCountry = pCountryBox->isChecked();
    // The case of both boxes comes first, as either of the single tests would also be true for it.
    if (bOrganization && bCountry)
        iAnswer = ANSWER_ALWAYS_WITH_BOTH;
    else if (bCountry)
        iAnswer = ANSWER_ALWAYS_WITH_COUNTRY;
    else if (bOrganization)
        iAnswer = ANSWER_ALWAYS_WITH_ORGANIZATION;
    else
        iAnswer = ANSWER_ALWAYS_UNITS_ONLY;
    done(QMessageBox::Ok);
    QM_GUARD_END_VOID
}

// Rebuilds the path from the stored parts, so text typed before is replaced. Units "Dev/Tools",
// organization "Lab" and country "DE" give "Dev/Tools/Lab/DE" with both boxes ticked.
void DlgTakeDepartmentFromHierID::setEditText()
{
    QM_GUARD_BEGIN
    QString strPath = strUnits;
    if (pOrganizationBox->isChecked())
        strPath += QLatin1Char('/') + strOrganization;
    if (pCountryBox->isChecked())
        strPath += QLatin1Char('/') + strCountry;
    // Without units the first part appended brings a '/' to the front: "/Lab" becomes "Lab".
    Functions::eraseLeadingChars(&strPath, QLatin1Char('/'));
    pPathEdit->setText(strPath);
    QM_GUARD_END_VOID
}

void DlgTakeDepartmentFromHierID::textEditedHdl(const QString&)
{
    QM_GUARD_BEGIN
    // A path typed by hand cannot be repeated for the next persons.
    pAlwaysButton->setEnabled(false);
    QM_GUARD_END_VOID
}
