/*
 * Asks a yes/no question and collects three options about the levels of hierarchical names. The
 * constructor loads the options from MySettings, shows parts of the example name in the texts and
 * connects the boxes; the destructor writes the options back. The caller gets the answer from exec
 * and the options from the is... methods, which read the boxes directly, so it must ask them
 * before the dialog is destroyed. The example serves only for display and is not stored.
 */
#include "Dialogs/DlgAskGenerateDepartmentsFromIDs.h"

#include "AppWin/AppWin.h"
#include "MySettings/MySettings.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

DlgAskGenerateDepartmentsFromIDs::DlgAskGenerateDepartmentsFromIDs(QWidget* pParent, bool bDepartmentsCanBeSaved,
                                                                   const QString& strExample)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Loading Database..."));
    setFixedSize(381, 260);

    pIconLabel = new QLabel(this);
    pIconLabel->setGeometry(8, 8, 35, 35);
    pIconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(35, 35));

    pQuestionLabel = new QLabel(tr("There are persons with hierarchical names.\n(For example '%1'.)\nShall these be "
                                   "used to create a temporary department hierarchy?")
                                    .arg(strExample),
                                this);
    pQuestionLabel->setWordWrap(true);
    pQuestionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pQuestionLabel->setGeometry(50, 8, 327, 58);

    // The last part of the name is the country, the one before it the
    // organisation.
    const QStringList strListParts = strExample.split(QLatin1Char('/'));
    // split returns at least one part, so the index is valid even for an empty example. 'Anna
    // Berg/Sales/Acme/DE' gives 'DE'.
    const QString strCountry = strListParts.value(strListParts.count() - 1);
    // The same example gives 'Acme'. A name without a slash has one part, which counts as the
    // country, and the organization stays empty.
    const QString strOrganization = strListParts.count() >= 2 ? strListParts.value(strListParts.count() - 2) : QString();

    MySettings aSettings;
    pOrganizationBox =
        new QCheckBox(tr("Include 2nd highest level (normally the organization, e.g. '%1')").arg(strOrganization), this);
    pOrganizationBox->setGeometry(8, 70, 370, 20);
    // The stored states are set before the signals are connected. checkBoxClickHdl uses all three
    // boxes, so it must not run until the last one exists.
    pOrganizationBox->setChecked(aSettings.isIncludeOrganizationFromHierIDs());

    pCountryBox = new QCheckBox(tr("Include highest entry (normally the country, e.g. '%1')").arg(strCountry), this);
    pCountryBox->setGeometry(25, 100, 354, 20);
    pCountryBox->setChecked(aSettings.isIncludeCountryFromHierIDs());

    // Passing both texts in one arg call replaces the markers in a single pass, so a '%2' inside
    // the organization's name stays as it is. The example shows as 'Acme\DE'.
    pCountryBelowOrganizationBox =
        new QCheckBox(tr("Arrange country below organization, e. g. '%1\\%2'").arg(strOrganization, strCountry), this);
    pCountryBelowOrganizationBox->setGeometry(8, 135, 370, 20);
    pCountryBelowOrganizationBox->setChecked(aSettings.isIncludeCountryBelowOrganization());

    // When departments can be saved the label is not created and getRemarkLabel returns null.
    if (!bDepartmentsCanBeSaved)
    {
        pRemarkLabel = new QLabel(tr("<font color='darkblue'><b>Remark:</b><br>The database does not support saving "
                                     "departments. You will be able to make temporary changes to the department "
                                     "structure but these will not be saved.</font>"),
                                  this);
        pRemarkLabel->setWordWrap(true);
        pRemarkLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Ends at 156 + 60 = 216, just above the buttons at 220.
        pRemarkLabel->setGeometry(8, 156, 369, 60);
    }

    pYesButton = new QPushButton(tr("&Yes"), this);
    pYesButton->setGeometry(208, 220, 71, 25);
    pYesButton->setDefault(true);
    pNoButton = new QPushButton(tr("&No"), this);
    pNoButton->setGeometry(295, 220, 71, 25);

    connect(pYesButton, &QPushButton::clicked, this, &DlgAskGenerateDepartmentsFromIDs::yesButtonHdl);
    connect(pNoButton, &QPushButton::clicked, this, &DlgAskGenerateDepartmentsFromIDs::noButtonHdl);
    for (QCheckBox* pBox : {pOrganizationBox, pCountryBox, pCountryBelowOrganizationBox})
        connect(pBox, &QCheckBox::stateChanged, this, &DlgAskGenerateDepartmentsFromIDs::checkBoxClickHdl);
    // Sets the initial state of the third box, because no signal reports the states loaded above.
    checkBoxClickHdl();

    AppWin::endWait();
    QM_GUARD_END_VOID
}

// The boxes are still alive here: as child widgets they are deleted later, by the base class
// destructor. Esc and the close button store the choices too.
DlgAskGenerateDepartmentsFromIDs::~DlgAskGenerateDepartmentsFromIDs()
{
    QM_GUARD_BEGIN
    // The next database starts from the choices made here, also after No.
    MySettings aSettings;
    aSettings.setIncludeOrganizationFromHierIDs(isIncludeOrganization());
    aSettings.setIncludeCountryFromHierIDs(isIncludeCountry());
    aSettings.setIncludeCountryBelowOrganization(isCountryBelowOrganization());
    QM_GUARD_END_VOID
}

// The null check lets this be asked even if the box was not created; it then counts as unchecked.
bool DlgAskGenerateDepartmentsFromIDs::isIncludeOrganization() const
{
    return pOrganizationBox && pOrganizationBox->isChecked();
}

bool DlgAskGenerateDepartmentsFromIDs::isIncludeCountry() const
{
    return pCountryBox && pCountryBox->isChecked();
}

// Reports the tick even while the box is disabled. With the country level switched off it can
// still answer true, so callers must combine it with the other two options.
bool DlgAskGenerateDepartmentsFromIDs::isCountryBelowOrganization() const
{
    return pCountryBelowOrganizationBox && pCountryBelowOrganizationBox->isChecked();
}

// The result is QMessageBox::Yes, not QDialog::Accepted, so the accepted() signal is not emitted.
void DlgAskGenerateDepartmentsFromIDs::yesButtonHdl()
{
    QM_GUARD_BEGIN
    done(QMessageBox::Yes);
    QM_GUARD_END_VOID
}

// QMessageBox::No is not zero. A caller that only tests the result of exec for non-zero would take
// No for agreement; compare with Yes instead.
void DlgAskGenerateDepartmentsFromIDs::noButtonHdl()
{
    QM_GUARD_BEGIN
    done(QMessageBox::No);
    QM_GUARD_END_VOID
}

// Runs on each state change of the three boxes and once from the constructor.
void DlgAskGenerateDepartmentsFromIDs::checkBoxClickHdl()
{
    QM_GUARD_BEGIN
    // Only with both levels is there an order between them; the box keeps its
    // state while disabled.
    pCountryBelowOrganizationBox->setEnabled(pOrganizationBox->isChecked() && pCountryBox->isChecked());
    QM_GUARD_END_VOID
}
