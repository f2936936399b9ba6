#include "PropertyBox/PropertyTab/PropertyTabDepartmentColor.h"

#include "DepartmentGraph/DepartmentGraph.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentColorPreview.h"
#include "log4cxx/LogMacros.h"

#include <QPushButton>

PropertyTabDepartmentColor::PropertyTabDepartmentColor(PropertyBox* pPropertyBox, Department* pNewDepartment,
                                                       DepartmentGraph* pNewDepartmentGraph)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    pPreview = new PropertyTabDepartmentColorPreview(this, pNewDepartment, pNewDepartmentGraph);
    pPreview->setGeometry(0, 0, 280, 248);
    pButtonChoose = FormatPageControls::addButton(this, tr("&Choose color..."), QRect(287, 58, 135, 22));
    pButtonDefault = FormatPageControls::addButton(this, tr("&Default color"), QRect(287, 97, 135, 22));
    pButtonAll = FormatPageControls::addButton(this, tr("&Apply to all departments"), QRect(287, 136, 135, 22));
    setDepartment(pNewDepartment, pNewDepartmentGraph);
    connect(pButtonChoose, &QPushButton::clicked, this, &PropertyTabDepartmentColor::selectHdl);
    connect(pButtonDefault, &QPushButton::clicked, this, &PropertyTabDepartmentColor::defaultColorHdl);
    connect(pButtonAll, &QPushButton::clicked, this, &PropertyTabDepartmentColor::allDepartmentsHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

Department* PropertyTabDepartmentColor::getDepartment() const
{
    return pDepartment;
}

void PropertyTabDepartmentColor::setDepartment(Department* pNewDepartment, DepartmentGraph* pNewDepartmentGraph)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pDepartment = pNewDepartment;
    pDepartmentGraph = pNewDepartmentGraph;
    if (pNewDepartment)
    {
        setEnabled(true);
        pButtonChoose->setEnabled(true);
        pPreview->setDepartment(pNewDepartment, pNewDepartmentGraph);
        resetDirty();
    }
    else
    {
        pPreview->setDepartment(nullptr, pNewDepartmentGraph);
        pButtonChoose->setEnabled(false);
        setEnabled(false);
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabDepartmentColor::selectHdl()
{
    QM_GUARD_BEGIN
    if (!pDepartment)
        return;
    const QColor aColor = Prompter::getColor(pPreview->getDepartmentColor(), this, QString());
    if (!aColor.isValid())
        return;
    pPreview->setDepartmentColor(aColor);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabDepartmentColor::defaultColorHdl()
{
    QM_GUARD_BEGIN
    pPreview->setDepartmentColor(Qt::white);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabDepartmentColor::allDepartmentsHdl()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // The button says what it does, so nothing is asked; but a database
    // that cannot be saved takes no change, whatever enabled the button.
    if (!pDepartment || !pOrgaDB || !PropertyBox::canBeEdited(pOrgaDB))
        return;
    pOrgaDB->setBkdColorForAllDepartments(pPreview->getDepartmentColor());
    QM_GUARD_END_VOID
}

bool PropertyTabDepartmentColor::apply()
{
    QM_GUARD_BEGIN
    if (isDirty() && pDepartment)
    {
        pDepartment->setBkdColor(pPreview->getDepartmentColor());
        resetDirty();
    }
    return true;
    QM_GUARD_END(false)
}

void PropertyTabDepartmentColor::reload()
{
    setDepartment(pDepartment, pDepartmentGraph);
}
