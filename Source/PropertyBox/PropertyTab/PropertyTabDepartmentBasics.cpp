#include "PropertyBox/PropertyTab/PropertyTabDepartmentBasics.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "International/Countries.h"
#include "International/Country.h"
#include "Items/Group/Department.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextEdit>

#include <vector>

using namespace PropertyTabControls;

PropertyTabDepartmentBasics::PropertyTabDepartmentBasics(PropertyBox* pPropertyBox, Department* pNewDepartment)
    : PropertyTab(pPropertyBox, 317)
{
    QM_GUARD_BEGIN
    resize(427, 317);
    bIgnoreChanges = true;
    bSubOfChanged = false;
    label(this, tr("Name:"), QRect(4, 5, 99, 16));
    pLineEditName = lineEdit(this, QRect(106, 2, 315, 20));
    label(this, tr("Company"), QRect(4, 28, 99, 16));
    pLineEditCompany = lineEdit(this, QRect(106, 25, 315, 20));
    label(this, tr("Country"), QRect(4, 51, 99, 16));
    pComboBoxCountry = new QComboBox(this);
    pComboBoxCountry->setGeometry(106, 48, 315, 20);
    label(this, tr("Location"), QRect(4, 74, 99, 16));
    pLineEditLocation = lineEdit(this, QRect(106, 73, 315, 20));
    label(this, tr("Description:"), QRect(4, 97, 99, 43), true);
    pTextEditDescription = textEdit(this, QRect(106, 95, 315, 49));
    label(this, tr("Manager:"), QRect(4, 153, 97, 16));
    pComboBoxManager = new QComboBox(this);
    pComboBoxManager->setGeometry(106, 149, 315, 20);
    pComboBoxManager->setInsertPolicy(QComboBox::InsertAlphabetically);
    label(this, tr("Sub department of:"), QRect(4, 179, 94, 38), true)->setWordWrap(true);
    pComboBoxParent = new QComboBox(this);
    pComboBoxParent->setGeometry(106, 176, 315, 20);
    pComboBoxParent->setInsertPolicy(QComboBox::InsertAlphabetically);
    pCheckBoxStaffPosition = new QCheckBox(tr("Is staff position"), this);
    pCheckBoxStaffPosition->setGeometry(106, 200, 315, 20);
    label(this, tr("Sub departments:"), QRect(4, 226, 101, 87), true);
    pListWidgetSubDepartments = list(this, QRect(106, 226, 315, 89), QAbstractItemView::SingleSelection);
    fillCountries();

    setDepartment(pNewDepartment);

    for (QLineEdit* pEdit : {pLineEditName, pLineEditCompany, pLineEditLocation})
        connect(pEdit, &QLineEdit::textEdited, this, &PropertyTabDepartmentBasics::changeHdl);
    connect(pComboBoxCountry, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (bIgnoreChanges || !pDepartment)
            return;
        bCountryChanged = true;
        changeHdl();
    });
    connect(pTextEditDescription, &QTextEdit::textChanged, this, &PropertyTabDepartmentBasics::changeHdl);
    connect(pTextEditDescription, &QTextEdit::undoAvailable, this, &PropertyTabDepartmentBasics::descriptionChanged);
    connect(pCheckBoxStaffPosition, &QCheckBox::clicked, this, &PropertyTabDepartmentBasics::checkBoxClickHdl);
    connect(pComboBoxManager, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PropertyTabDepartmentBasics::managerSelectHdl);
    connect(pComboBoxParent, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { subOfHdl(pComboBoxParent->currentText()); });
    connect(pListWidgetSubDepartments, &QListWidget::itemDoubleClicked, this,
            &PropertyTabDepartmentBasics::subDepartmentsDoubleClickHdl);
    bDescriptionChanged = false;
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

Department* PropertyTabDepartmentBasics::getDepartment() const
{
    return pDepartment;
}

void PropertyTabDepartmentBasics::fillCountries()
{
    if (pAppWin)
        pAppWin->getCountries().addCountriesToComboBox(pComboBoxCountry, true, false);
}

void PropertyTabDepartmentBasics::setDepartment(Department* pNewDepartment)
{
    QM_GUARD_BEGIN
    resetDirty();
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    bSubOfChanged = false;
    bManagerChanged = false;
    bCountryChanged = false;
    std::vector<QSignalBlocker> listBlockers;
    for (QObject* pInput : std::initializer_list<QObject*>{
             pListWidgetSubDepartments, pLineEditName, pLineEditCompany, pComboBoxCountry, pLineEditLocation,
             pTextEditDescription, pComboBoxParent, pComboBoxManager, pCheckBoxStaffPosition})
        listBlockers.emplace_back(pInput);
    pComboBoxParent->clear();
    pComboBoxManager->clear();
    pDepartment = pNewDepartment;
    if (!pDepartment)
    {
        pListWidgetSubDepartments->clear();
        for (QLineEdit* pEdit : {pLineEditName, pLineEditCompany, pLineEditLocation})
            pEdit->clear();
        pTextEditDescription->clear();
        pComboBoxParent->setCurrentIndex(-1);
        pComboBoxManager->setCurrentIndex(-1);
        pCheckBoxStaffPosition->setChecked(false);
        pComboBoxCountry->setCurrentIndex(-1);
        setEnabled(false);
    }
    else
    {
        setEnabled(true);
        if (pComboBoxCountry->count() == 0)
            fillCountries();
        pLineEditName->setText(pDepartment->getName(false, false, false));
        pLineEditCompany->setText(pDepartment->getCompany());
        pLineEditLocation->setText(pDepartment->getLocations().join(QStringLiteral("; ")));
        for (QLineEdit* pEdit : {pLineEditName, pLineEditCompany, pLineEditLocation})
            pEdit->setCursorPosition(0);
        pTextEditDescription->setPlainText(pDepartment->getDescription());
        const int iLanguage = pAppWin ? static_cast<int>(pAppWin->getApplicationLanguage()) : 0;
        const QString strCountry = pDepartment->getCountryAsString(iLanguage);
        pComboBoxCountry->setCurrentIndex(
            strCountry.isEmpty() ? -1 : pComboBoxCountry->findText(strCountry, Qt::MatchFixedString));
        pCheckBoxStaffPosition->setChecked(pDepartment->isStaffPosition());

        pListWidgetSubDepartments->clear();
        pDepartment->getSubDepartments().addDepartments(pListWidgetSubDepartments);
        guardEntries(pListWidgetSubDepartments);
        const QIcon aStandard(pAppWin ? pAppWin->getPixmapDepartment() : QPixmap());
        for (int i = 0; i < pListWidgetSubDepartments->count(); ++i)
            if (pListWidgetSubDepartments->item(i)->icon().isNull())
                pListWidgetSubDepartments->item(i)->setIcon(aStandard);
        if (pDepartment->getOrgaDB())
        {
            fillParents();
            fillManagers();
        }
    }
    // The filled text has nothing to undo.
    bDescriptionChanged = false;
    listBlockers.clear();
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabDepartmentBasics::fillParents()
{
    // Neither the department itself nor one below it can be its parent.
    pDepartment->getOrgaDB()->getDepartments().addDepartments(pComboBoxParent, true, pDepartment);
    const QPixmap aStandard = pAppWin ? pAppWin->getPixmapDepartment() : QPixmap();
    for (int i = 0; i < pComboBoxParent->count(); ++i)
        if (pComboBoxParent->itemIcon(i).isNull())
            pComboBoxParent->setItemIcon(i, QIcon(aStandard));
    Functions::sortComboBox(pComboBoxParent);
    const QString strPath = pDepartment->getDepartmentPath(false);
    pComboBoxParent->setCurrentIndex(strPath.isEmpty() ? -1 : pComboBoxParent->findText(strPath, Qt::MatchFixedString));
}

void PropertyTabDepartmentBasics::fillManagers()
{
    pDepartment->getMembers().addPersonsToComboBox(pComboBoxManager);
    pComboBoxManager->insertItem(0, QString());
    Person* pManager = pDepartment->getManager();
    int iManager = pManager ? -1 : 0;
    for (int i = 1; pManager && i < pComboBoxManager->count(); ++i)
        if (pComboBoxManager->itemData(i).value<void*>() == static_cast<void*>(static_cast<Item*>(pManager)))
            iManager = i;
    pComboBoxManager->setCurrentIndex(iManager);
}

void PropertyTabDepartmentBasics::changeHdl()
{
    if (pDepartment)
        showApplyButton(true);
}

void PropertyTabDepartmentBasics::checkBoxClickHdl()
{
    changeHdl();
}

void PropertyTabDepartmentBasics::managerSelectHdl()
{
    if (bIgnoreChanges || !pDepartment)
        return;
    bManagerChanged = true;
    changeHdl();
}

void PropertyTabDepartmentBasics::subOfHdl(const QString&)
{
    if (bIgnoreChanges || !pDepartment)
        return;
    bSubOfChanged = true;
    showApplyButton(true);
}

void PropertyTabDepartmentBasics::descriptionChanged(bool bUndoAvailable)
{
    bDescriptionChanged = bUndoAvailable;
}

void PropertyTabDepartmentBasics::subDepartmentsDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    // The entry carries its department: a staff position's text has more
    // than the sort key.
    if (pItem->text().isEmpty() || !getOrgaDB() || !pPropertyBox)
        return;
    if (auto* pSub = qobject_cast<Department*>(getEntryItem(pItem)))
        pPropertyBox->setMode(pSub, nullptr, nullptr, nullptr, nullptr, false, false, 0);
    QM_GUARD_END_VOID
}

bool PropertyTabDepartmentBasics::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    if (!pDepartment)
        return false;
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pDepartment))
        return true;
    if (pLineEditName->text().isEmpty())
    {
        AppWin::endWait();
        Prompter::information(this, tr("Applying Changes..."), tr("There must be a name given for this department."));
        return false;
    }
    const QString strDescription = pTextEditDescription->toPlainText();
    const QString strParent = pComboBoxParent->currentText();
    Country* pCountry = pComboBoxCountry->currentText().isEmpty()
                            ? nullptr
                            : static_cast<Country*>(pComboBoxCountry->currentData().value<void*>());
    auto* pManager =
        qobject_cast<Person*>(static_cast<Item*>(pComboBoxManager->currentData().value<void*>()));
    const QString strOldName = pDepartment->getName(false, false, false);

    bool bResult = true;
    bool bResort = false;
    if (pLineEditName->isModified())
    {
        bResult = pDepartment->setName(pLineEditName->text(), false, true) && bResult;
        bResort = true;
    }
    if (pLineEditCompany->isModified())
        bResult = pDepartment->setCompany(pLineEditCompany->text()) && bResult;
    if (bCountryChanged)
        pDepartment->setCountry(pCountry);
    if (pLineEditLocation->isModified())
    {
        QStringList strListLocations;
        for (QString strPart :
             pLineEditLocation->text().split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        {
            Functions::trim(&strPart, QLatin1Char(' '));
            if (!strPart.isEmpty())
                strListLocations << strPart;
        }
        bResult = pDepartment->setLocations(strListLocations) && bResult;
    }
    if (bDescriptionChanged)
        bResult = pDepartment->setDescription(strDescription) && bResult;
    if (bSubOfChanged)
    {
        bResult = pDepartment->setDepartmentPath(strParent, this) && bResult;
        bResort = true;
        bSubOfChanged = false;
    }
    if (bManagerChanged)
        bResult = pDepartment->setManager(pManager, true, true) && bResult;
    bResult = pDepartment->setStaffPosition(pCheckBoxStaffPosition->isChecked()) && bResult;
    resetDirty();
    // The rename and the move have re-filed the department already: it is
    // re-sorted under the key it has now, and the views arrange it anew.
    if (bResort && pDepartment)
        bResult = pOrgaDB->sortKeyChanged(pDepartment, false, true, false, strOldName, pDepartment->getNameAndPath()) &&
                  bResult;
    if (!bResult)
        showApplyButton(true);
    return bResult;
    QM_GUARD_END(false)
}

void PropertyTabDepartmentBasics::reload()
{
    setDepartment(pDepartment);
}
